// The program's only window: three buttons at fixed places, one per command.
#pragma once

#include <QWidget>

class QPushButton;

class FrmMain : public QWidget {
  Q_OBJECT

 public:
  explicit FrmMain(QWidget* parent = nullptr);

  QPushButton* cmdType1 = nullptr;
  QPushButton* cmdType2 = nullptr;
  QPushButton* cmdRuleMaker = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};
