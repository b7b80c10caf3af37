// Plays the user's part in the modal dialogs that a command opens: answers
// each prompt from a script and dismisses each message, recording what
// every dialog showed.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QtTest>

#include "expected.h"
#include "frmmain.h"
#include "informationbox.h"
#include "layout.h"
#include "qtdialogs.h"

#include <functional>
#include <memory>
#include <optional>

namespace ex = termwise::expected;

// The expected texts as Qt holds them.
using ::toQString;

// Every button that users are told of is a row of the window's table, and
// there is no other; a table kept per button is of that size.
static_assert(ex::describesEachRow(termwise::layout::kButtons),
              "every button of the window's table needs its row in tests/common/expected.h");

// The message box's parts, found by their names, as a screen reader's
// or a test tool's look at the box finds them.
inline QLabel* iconOf(const QWidget* box) { return box->findChild<QLabel*>(QStringLiteral("icon")); }
inline QLabel* textOf(const QWidget* box) { return box->findChild<QLabel*>(QStringLiteral("text")); }
inline QDialogButtonBox* buttonsOf(const QWidget* box) {
  return box->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
}
inline QPushButton* okOf(const QWidget* box) {
  QDialogButtonBox* buttons = buttonsOf(box);
  return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

// The window's button, found as the tests find it: by its object name.
inline QPushButton* buttonOf(const QWidget* window, const ex::Button& button) {
  return window->findChild<QPushButton*>(QLatin1String(button.name));
}

// A data row for each button users are told of, named by the button, with
// its row in the tables as the column "index".
inline void addARowForEachButton() {
  QTest::addColumn<int>("index");
  for (std::size_t i = 0; i < std::size(ex::kButtons); ++i) {
    QTest::newRow(ex::kButtons[i].name) << int(i);
  }
}

// Where the window's table puts its button `index`, in Qt's pixels (96 to
// the inch, which Qt itself scales).
inline QRect placeOf(std::size_t index) {
  const termwise::layout::TwipRect& place = termwise::layout::kButtons[index].place;
  const auto px = [](int twips) { return termwise::layout::twipsToPixels(twips, 96); };
  return QRect(px(place.left), px(place.top), px(place.width), px(place.height));
}
inline QSize clientSize() {
  return QSize(termwise::layout::twipsToPixels(termwise::layout::kClientWidth, 96),
               termwise::layout::twipsToPixels(termwise::layout::kClientHeight, 96));
}

// The offscreen platform warns on every dialog that it cannot pass size
// hints on; that says nothing about the program, so the tests drop it and
// let every other message through. Call from initTestCase, after the test
// library has installed its own handler.
inline QtMessageHandler previousHandler = nullptr;
inline void quietOffscreenWarnings() {
  previousHandler = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("does not support propagateSizeHints"))) return;
        previousHandler(type, context, text);
      });
}

// frmMain, shown and active, for one test function; null when it could
// not be brought up.
inline std::unique_ptr<FrmMain> showFrmMain() {
  auto window = std::make_unique<FrmMain>();
  window->show();
  if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
  return window;
}

// The replies of every test layer (expected.h), as this driver gives them.
using ex::Reply;
using ex::kCancelled;
using ex::kClosed;
using ex::pasted;
using ex::typed;
using ex::typedThenCancelled;
using ex::typedThenClosed;

struct SeenDialog {
  bool isPrompt = false;
  QString title;
  QString text;           // the prompt or the message
  QString initialAnswer;  // prompts: the field's text when shown
  QString answer;         // prompts: the field's text when confirmed
  QString spoken;         // the text as a screen reader gets it
  QString spokenTitle;    // the dialog's name as a screen reader gets it
  QString spokenIcon;     // messages: the icon's name as a screen reader gets it
  QAccessible::Role role = QAccessible::NoRole;  // the dialog's, as a screen reader gets it
  bool informationIcon = false;  // messages: the system's information icon
  int buttons = 0;  // the standard buttons' flags
  QWidget* focus = nullptr;  // the widget with the focus when it showed
  QSize size;
  bool textFits = false;  // the text has the room to show on one line
  bool modal = false;
  QWidget* parent = nullptr;
};

class DialogDriver {
 public:
  // What to do with a message box instead of clicking its OK; it must end
  // with the box dismissed.
  using MessageAction = std::function<void(InformationBox*)>;

  explicit DialogDriver(QList<Reply> replies, MessageAction onMessage = {})
      : replies_(std::move(replies)), onMessage_(std::move(onMessage)) {
    // Checked on every pass of the event loop, so each dialog is answered
    // as soon as it is up.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  QList<SeenDialog> seen;
  // Prompts that found no reply left in the script; they are cancelled.
  int unscripted = 0;
  // Run just before OK is clicked on a prompt, with the prompt's number
  // (from 0) among the command's.
  std::function<void(qsizetype prompt)> beforeConfirming;

 private:
  static QLabel* labelShowing(QWidget* dialog, const QString& text) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text() == text) return label;
    }
    return nullptr;
  }

  // What the accessibility interface says of the label showing `text`.
  static QString spokenLabel(QWidget* dialog, const QString& text) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text() != text) continue;
      if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(label)) {
        return node->text(QAccessible::Name);
      }
    }
    return {};
  }

  // Closes a dialog as Escape would; what shows it then goes on.
  static void dismiss(QWidget* dialog) {
    if (auto* modal = qobject_cast<QDialog*>(dialog)) {
      modal->reject();
    } else {
      dialog->close();
    }
  }

  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    // Once a check has failed, every dialog is closed as it comes, so that
    // the command ends and the test reports at once, not at a watchdog.
    if (QTest::currentTestFailed()) {
      dismiss(modal);
      return;
    }
    if (modal->property("driven").toBool()) return;
    modal->setProperty("driven", true);
    const QPointer<QWidget> handled = modal;
    handle(modal);
    // Each answer, and each action on a message, ends with its dialog
    // closed; one left open would hold the test until a watchdog.
    if (handled && handled->isVisible()) {
      if (!QTest::currentTestFailed()) {
        const QString what = "the dialog showing \"" + seen.last().text +
                             "\" was left open by the keys and clicks that should close it";
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
      }
      dismiss(handled);
    }
  }

  void handle(QWidget* modal) {
    SeenDialog entry;
    entry.title = modal->windowTitle();
    if (QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(modal)) {
      entry.spokenTitle = dialog->text(QAccessible::Name);
      entry.role = dialog->role();
    }
    entry.modal = modal->isModal();
    entry.parent = modal->parentWidget();
    entry.focus = QApplication::focusWidget();
    entry.size = modal->size();
    if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
      entry.isPrompt = true;
      entry.text = prompt->labelText();
      entry.spoken = spokenLabel(modal, entry.text);
      if (QLabel* label = labelShowing(modal, entry.text)) {
        entry.textFits = label->contentsRect().width() >=
                         label->fontMetrics().horizontalAdvance(entry.text);
      }
      entry.initialAnswer = prompt->textValue();
      auto* buttons = prompt->findChild<QDialogButtonBox*>();
      entry.buttons = int(buttons->standardButtons());
      seen.append(entry);
      answer(prompt, buttons, seen.last());
    } else if (auto* box = qobject_cast<InformationBox*>(modal)) {
      entry.text = textOf(box)->text();
      entry.spoken = spokenLabel(modal, entry.text);
      if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(iconOf(box))) {
        entry.spokenIcon = node->text(QAccessible::Name);
      }
      const QPixmap shown = iconOf(box)->pixmap();
      const QPixmap information =
          box->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, box)
              .pixmap(shown.deviceIndependentSize().toSize());
      entry.informationIcon = !shown.isNull() && shown.toImage() == information.toImage();
      entry.buttons = int(buttonsOf(box)->standardButtons());
      seen.append(entry);
      if (onMessage_) {
        onMessage_(box);
      } else {
        okOf(box)->click();
      }
    } else {
      seen.append(entry);
      modal->close();
    }
  }

  void answer(QInputDialog* prompt, QDialogButtonBox* buttons,
              SeenDialog& entry) {
    if (replies_.isEmpty()) {
      ++unscripted;
      buttons->button(QDialogButtonBox::Cancel)->click();
      return;
    }
    const qsizetype number = answered_++;
    const Reply reply = replies_.takeFirst();
    const QString text = toQString(reply.text);
    auto* field = prompt->findChild<QLineEdit*>();
    switch (reply.kind) {
      case Reply::Typed:
      case Reply::TypedThenCancelled:
      case Reply::TypedThenClosed:
        QTest::keyClicks(field, text);
        break;
      case Reply::Pasted:
        field->insert(text);
        break;
      case Reply::Cancelled:
      case Reply::Closed:
        break;
    }
    entry.answer = field->text();
    switch (reply.kind) {
      case Reply::Typed:
      case Reply::Pasted:
        if (beforeConfirming) beforeConfirming(number);
        buttons->button(QDialogButtonBox::Ok)->click();
        break;
      case Reply::Cancelled:
      case Reply::TypedThenCancelled:
        buttons->button(QDialogButtonBox::Cancel)->click();
        break;
      case Reply::Closed:
      case Reply::TypedThenClosed:
        prompt->close();
        break;
    }
  }

  QList<Reply> replies_;
  qsizetype answered_ = 0;
  MessageAction onMessage_;
  QTimer timer_;
};

// A command of the first button, from its button to its message, with
// typed answers only (its session conversation, which expected.h has for
// each button): for the tests of what every command shares, the keys, the
// message box and copying, and of the first button's focus at start.
struct Run {
  const ex::Button* button;
  QList<Reply> replies;
  QStringList prompts;  // the button's, in order
  QString message;
  qsizetype dialogs() const { return replies.size() + 1; }  // its prompts, then its message
};
inline Run firstButtonsRun() {
  const ex::Button& first = ex::kButtons[0];
  for (const ex::Conversation& c : ex::sessionConversations()) {
    if (c.button != &first) continue;
    Run run{c.button, {c.replies.begin(), c.replies.end()}, {}, toQString(c.message)};
    for (const std::u16string_view prompt : first.prompts) run.prompts.append(toQString(prompt));
    return run;
  }
  qFatal("expected.h has no session conversation for the first button");
}

// The window still runs a command to its message.
inline bool stillRunsACommand(FrmMain& window) {
  const Run run = firstButtonsRun();
  DialogDriver driver(run.replies);
  buttonOf(&window, *run.button)->click();
  return driver.seen.size() == run.dialogs() && driver.seen.last().text == run.message;
}

// A mouse drag over a label's text from its start to its middle, as a user
// selects part of it; returns what the label then has selected.
inline QString dragOverFirstHalf(QLabel* label) {
  const QPoint start(2, label->height() / 2);
  const QPoint middle(label->width() / 2, label->height() / 2);
  QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, start);
  QMouseEvent move(QEvent::MouseMove, middle, label->mapToGlobal(middle), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(label, &move);
  QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, middle);
  return label->selectedText();
}
