// The program's only window: three buttons at fixed places, one per command.
#pragma once

#include <QWidget>

#include <array>
#include <iterator>

#include "layout.h"

class QPushButton;

class FrmMain : public QWidget {
  Q_OBJECT

 public:
  explicit FrmMain(QWidget* parent = nullptr);

  // The buttons, for the tests to find and press; the window owns them.
  QPushButton* cmdType1() const { return buttons_[0]; }
  QPushButton* cmdType2() const { return buttons_[1]; }
  QPushButton* cmdRuleMaker() const { return buttons_[2]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // In the order of the layout's button table, which is also tab order.
  std::array<QPushButton*, std::size(termwise::layout::kButtons)> buttons_{};
};
