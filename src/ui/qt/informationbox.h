// The information message: the system's information icon, the message and
// an OK button, modal to its parent, as a Windows message box shows it.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;

class InformationBox final : public QDialog {
  Q_OBJECT

 public:
  InformationBox(const QString& message, QWidget* parent = nullptr);

  QString text() const;
  // Its parts, for the tests to find and work as a user does.
  QLabel* iconLabel() const { return icon_; }
  QLabel* textLabel() const { return text_; }
  QDialogButtonBox* buttons() const { return buttons_; }
  QPushButton* okButton() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Fixes the box's size for the screen it shows on: the text wraps as in
  // Qt's own message box, within a width that fits the screen.
  void fitToScreen();

  QLabel* icon_;
  QLabel* text_;
  QDialogButtonBox* buttons_;
};
