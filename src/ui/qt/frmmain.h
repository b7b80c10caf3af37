// The program's only window: a button at a fixed place for each command.
#pragma once

#include <QWidget>

class FrmMain : public QWidget {
  Q_OBJECT

 public:
  // Its buttons are its children, each named by its row of the layout's
  // table (cmdType1, ...), which is how the tests find them.
  explicit FrmMain(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};
