// The benchmark's yardstick: the plainest Qt window with three buttons.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(312, 130);
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QStringLiteral("Button"), &window);
    button->setGeometry(56, 8 + 40 * i, 201, 33);
  }
  window.show();
  return app.exec();
}
