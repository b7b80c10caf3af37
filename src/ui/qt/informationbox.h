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
  // Its parts are named as what they are: "icon", "text" and "buttons".
  InformationBox(const QString& message, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Fixes the box's size for the screen it shows on: the text wraps as in
  // Qt's own message box, within a width that fits the screen.
  void fitToScreen();
  QPushButton* okButton() const;

  QLabel* icon_;
  QLabel* text_;
  QDialogButtonBox* buttons_;
};
