// One window runs each command of its table 700 times through the real
// dialogs, each with its session conversation (expected.h). The heap it
// holds after the first 100 rounds and after the last must not differ by
// 256 KiB or more, which a leak of 150 bytes a run reaches (the heap
// grows by 10-15 KiB over those 600 rounds with Qt 6.4, by some 64 KiB
// with Qt 6.8, whose caches fill for longer). Its resident memory must
// not grow by 1 MiB or more: that takes in what the heap's figure leaves
// out, the allocations above malloc's mmap threshold (128 KiB), of which
// a few leaked cross it (Qt 6.8's resident memory grows by some 270 KiB).
// Under AddressSanitizer, where LeakSanitizer finds a leak of one run as
// the test ends, the first 100 rounds alone.
#include <malloc.h>
#include <unistd.h>

#include <QFile>
#include <QPixmapCache>
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"

namespace {

constexpr int kWarmUp = 100;
constexpr long long kHeapGrowth = 256 * 1024;
constexpr long long kResidentGrowth = 1024 * 1024;

// Under AddressSanitizer the allocator is its own and freed memory is held
// back in quarantine, so the figures say nothing; LeakSanitizer checks for
// leaks when the test ends instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
// The rounds beyond the first 100 serve only the memory's figures, which
// the sanitized allocator makes meaningless; on a busy machine they took
// the sanitized run near its time limit (235 s of 300).
constexpr int kRounds = kSanitized ? kWarmUp : 700;

struct Memory {
  long long heapInUse;  // bytes the allocator has handed out
  long long resident;   // bytes of the process in memory
};

// Only what the program itself still holds counts. Qt's pixmap cache keeps
// the pictures it has drawn up to a fixed limit (about 10 MiB from Qt 6.8
// on, filled by the dialogs' icons and frames over the first rounds), so it
// is emptied first; then freed heap is given back to the system.
Memory measure() {
  QPixmapCache::clear();
  malloc_trim(0);
  Memory memory{static_cast<long long>(mallinfo2().uordblks), 0};
  QFile statm("/proc/self/statm");
  if (statm.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> fields = statm.readAll().split(' ');
    memory.resident = fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
  }
  return memory;
}

}  // namespace

class tst_LongSession : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quietOffscreenWarnings(); }
  void eachCommandOverAndOver() {
    FrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    struct Run {
      QPushButton* button;
      QList<Reply> replies;
      QString message;
    };
    QList<Run> runs;
    for (const ex::Conversation& c : ex::sessionConversations()) {
      runs.append({buttonOf(&window, *c.button), {c.replies.begin(), c.replies.end()},
                   toQString(c.message)});
      QVERIFY2(runs.last().button, c.name);
    }
    Memory early{};
    for (int round = 1; round <= kRounds; ++round) {
      for (const Run& run : runs) {
        DialogDriver driver(run.replies);
        run.button->click();
        // Checked each time, cheaply, so that a run going wrong stops here.
        if (driver.seen.size() != run.replies.size() + 1 || driver.seen.last().text != run.message) {
          QFAIL(qPrintable(QString("round %1: %2").arg(round).arg(run.button->text())));
        }
      }
      if (round == kWarmUp) early = measure();
    }
    const Memory late = measure();
    qInfo("heap in use: %lld -> %lld bytes; resident: %lld -> %lld bytes",
          early.heapInUse, late.heapInUse, early.resident, late.resident);
    if (kSanitized) return;
    QVERIFY2(late.heapInUse - early.heapInUse < kHeapGrowth, "the heap grew by 256 KiB or more");
    QVERIFY2(late.resident - early.resident < kResidentGrowth,
             "resident memory grew by 1 MiB or more");
  }
};

QTEST_MAIN(tst_LongSession)
#include "tst_longsession.moc"
