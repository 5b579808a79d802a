// Prints "name: value" lines: the time per 1,000 items appended through the
// add-files handler (one insert per click, as the dialog's picks arrive),
// the time per 1,000 single appends (as a folder scan or a drop appends),
// and the cost of scrolling, dragging, removing and clearing in a shown list
// of 10,000 items, each with the longest gap between the ticks of a 10 ms
// timer that runs meanwhile.
#include "common/Services.h"
#include "filelist/AddFiles.h"
#include "filelist/FileList.h"
#include "filelist/ListEditing.h"
#include "filelist/widgets/FileListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQueue>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int Items = 10000;
constexpr int PicksPerClick = 1000;

class Dialogs : public DialogService
{
public:
    QStringList getOpenFileNames(const QString &, const QString &) override
    {
        return answers.isEmpty() ? QStringList() : answers.dequeue();
    }
    QString getExistingDirectory(const QString &, const QString &) override { return {}; }
    QQueue<QStringList> answers;
};

class Messages : public MessageService
{
public:
    void inform(const QString &text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    bool ask(const QString &) override { return false; }
    void reportError(const QString &text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

class Pointer1 : public WindowPointer
{
public:
    Pointer pointer() const override { return m_pointer; }
    void setPointer(Pointer p) override { m_pointer = p; }

private:
    Pointer m_pointer = Pointer::Default;
};

// Runs steps one per turn of the event loop and keeps the longest gap
// between the ticks of a 10 ms timer.
class Phase
{
public:
    explicit Phase(QString name) : m_name(std::move(name)) {}

    void run(int steps, const std::function<void(int)> &step)
    {
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = qMax(longestGap, sinceTick.nsecsElapsed());
            sinceTick.restart();
        });
        QEventLoop loop;
        int done = 0;
        qint64 working = 0;
        std::function<void()> next = [&] {
            if (done == steps) {
                loop.quit();
                return;
            }
            QElapsedTimer clock;
            clock.start();
            step(done++);
            QCoreApplication::sendPostedEvents();  // layout and paint requests of this step
            working += clock.nsecsElapsed();
            QTimer::singleShot(0, next);
        };
        sinceTick.start();
        ticker.start(10);
        QTimer::singleShot(0, next);
        loop.exec();
        longestGap = qMax(longestGap, sinceTick.nsecsElapsed());
        m_workingMs = working / 1e6;
        m_longestGapMs = longestGap / 1e6;
    }

    double workingMs() const { return m_workingMs; }
    void print(const char *unit, double perUnit) const
    {
        std::printf("%s_ms_per_%s: %.3f\n", qPrintable(m_name), unit, perUnit);
        std::printf("%s_longest_event_loop_gap_ms: %.1f\n", qPrintable(m_name), m_longestGapMs);
    }

private:
    QString m_name;
    double m_workingMs = 0;
    double m_longestGapMs = 0;
};

QString pathOf(int i)
{
    return QStringLiteral("/home/user/Videos/clip-%1.webm").arg(i, 5, 10, QLatin1Char('0'));
}

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    FileList list;
    Pointer1 pointer;
    Messages messages;
    FileListView view(list, pointer);
    int screenRow = 330;
    view.setPointerPositionSource([&] { return QPoint(100, screenRow); });
    view.resize(FileListView::twipsToPixels(7800), FileListView::twipsToPixels(2535));
    view.show();
    QCoreApplication::processEvents();

    std::printf("items: %d\n", Items);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    // The dialog's path: ten clicks of 1,000 picks each, one insert per click.
    Dialogs dialogs;
    for (int click = 0; click < Items / PicksPerClick; ++click) {
        QStringList picks;
        for (int i = 0; i < PicksPerClick; ++i)
            picks.append(pathOf(click * PicksPerClick + i + 1));
        dialogs.answers.enqueue(picks);
    }
    Phase addFiles(QStringLiteral("append_add_files"));
    addFiles.run(Items / PicksPerClick, [&](int) { PushButton1_Click(list, dialogs, messages); });
    addFiles.print("1000_items", addFiles.workingMs() / (Items / 1000.0));
    if (list.count() != Items)
        std::printf("error: %d items listed\n", list.count());

    // One item at a time, 1,000 per turn of the event loop.
    Phase clear(QStringLiteral("clear"));
    clear.run(1, [&](int) { PushButton7_Click(list, pointer, messages); });
    clear.print("10000_items", clear.workingMs());

    Phase single(QStringLiteral("append_single"));
    single.run(Items / 1000, [&](int turn) {
        for (int i = 0; i < 1000; ++i)
            list.append(pathOf(turn * 1000 + i + 1));
    });
    single.print("1000_items", single.workingMs() / (Items / 1000.0));

    // Scroll through the whole list a page at a time, painting each page.
    QScrollBar *bar = view.verticalScrollBar();
    const int pages = 200;
    Phase scroll(QStringLiteral("scroll"));
    scroll.run(pages, [&](int page) {
        bar->setValue(bar->maximum() * (page + 1) / pages);
        view.viewport()->repaint();
    });
    scroll.print("page", scroll.workingMs() / pages);

    // Drag one item downward through 1,000 rows: the pointer stays on the
    // last visible row below screen row 365, so each move swaps with the row
    // under it and scrolls the next one in.
    bar->setValue(Items / 2);
    QCoreApplication::processEvents();
    const QPoint top = view.visualRect(list.index(Items / 2)).center();
    sendMouse(view.viewport(), QEvent::MouseButtonPress, top, Qt::LeftButton);
    // The centre of the last row that is wholly visible.
    int lastRow = Items / 2;
    while (view.viewport()->rect().contains(view.visualRect(list.index(lastRow + 1))))
        ++lastRow;
    const QPoint bottom = view.visualRect(list.index(lastRow)).center();
    screenRow = 400;
    const int moves = 1000;
    const int before = view.editing().draggedItem();
    Phase drag(QStringLiteral("drag"));
    drag.run(moves, [&](int) {
        sendMouse(view.viewport(), QEvent::MouseMove, bottom, Qt::LeftButton);
        view.viewport()->repaint();
    });
    sendMouse(view.viewport(), QEvent::MouseButtonRelease, bottom, Qt::NoButton);
    drag.print("move", drag.workingMs() / moves);
    std::printf("drag_rows_travelled: %d\n", view.editing().draggedItem() - before);

    // Delete the selected item a hundred times.
    Phase remove(QStringLiteral("delete_key"));
    remove.run(100, [&](int) {
        view.setCurrentIndex(list.index(Items / 2));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
    });
    remove.print("item", remove.workingMs() / 100);

    Phase clearShown(QStringLiteral("clear_shown"));
    const int left = list.count();
    clearShown.run(1, [&](int) { PushButton7_Click(list, pointer, messages); });
    clearShown.print("list", clearShown.workingMs());
    std::printf("cleared_items: %d\n", left - list.count());
    return 0;
}
