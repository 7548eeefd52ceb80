// The message box as shown: each style value gives its buttons and icon, each button its answer,
// and the box is wide enough for its title; the input box gives the typed text or nothing on
// Cancel; the file dialogs start in the folder last used, never in the program's own folder.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include "platform/FileDialogFolder.h"
#include "platform/QtPrompts.h"
#include "support/MemorySettingsStore.h"

using namespace zr60b;

// Registers QMessageBox::Icon as a metatype so the test table in messageBox_data can hold it as a
// column and QFETCH can read it back.
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {
// Runs `answer` on the modal box once it is showing.
void whenModal(std::function<bool(QWidget*)> answer) {
    // A zero-delay single shot fires only once the event loop runs again, which happens inside the
    // modal loop the prompt call starts, so the callback finds the prompt as the active modal
    // widget; the callback's bool result is discarded.
    QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
}
}  // namespace

// Each test queues its callback with whenModal before calling the prompt, because the prompt call
// blocks until the callback clicks, accepts or closes the dialog.
class TestQtPrompts : public QObject {
    Q_OBJECT
private slots:
    void messageBox_data();
    void messageBox();
    void inputBox_data();
    void inputBox();
    void saveFileNeverAsksAboutOverwriting();
    void printerSetupConfirmsTheChoice();
    void messageBoxShowsWholeTitle_data();
    void messageBoxShowsWholeTitle();
    void fileDialogsStartWhereLastUsed();
    void promptShowsPointerOverBusyCursor();
};

// Columns per row: the style value passed in, the standard buttons the box must show as flags, its
// icon, the button the test clicks, the Answer that click must return, and the button marked
// default.
void TestQtPrompts::messageBox_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("enter");  // the button Enter presses: the first one
    QTest::newRow("0 OK") << 0 << int(QMessageBox::Ok) << QMessageBox::NoIcon
                          << int(QMessageBox::Ok) << int(Answer::Ok) << int(QMessageBox::Ok);
    // Cancel is clicked while Ok is the default, so the answer follows the click and not the
    // default.
    QTest::newRow("1 OK/Cancel") << 1 << int(QMessageBox::Ok | QMessageBox::Cancel)
                                 << QMessageBox::NoIcon << int(QMessageBox::Cancel)
                                 << int(Answer::Cancel) << int(QMessageBox::Ok);
    // This row and the next differ only in the clicked button; the default stays Abort, the first
    // of the three.
    QTest::newRow("18 error prompt, Retry")
        << 18 << int(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore)
        << QMessageBox::Critical << int(QMessageBox::Retry) << int(Answer::Retry)
        << int(QMessageBox::Abort);
    QTest::newRow("18 error prompt, Ignore")
        << 18 << int(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore)
        << QMessageBox::Critical << int(QMessageBox::Ignore) << int(Answer::Ignore)
        << int(QMessageBox::Abort);
    // No is the middle button, so this row shows that an answer other than the first or last maps
    // through correctly.
    QTest::newRow("35 Yes/No/Cancel question")
        << 35 << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        << QMessageBox::Question << int(QMessageBox::No) << int(Answer::No)
        << int(QMessageBox::Yes);
    QTest::newRow("48 exclamation")
        << 48 << int(QMessageBox::Ok) << QMessageBox::Warning << int(QMessageBox::Ok)
        << int(Answer::Ok) << int(QMessageBox::Ok);
    // Here Retry comes first, so it is both the clicked button and the default.
    QTest::newRow("53 Retry/Cancel")
        << 53 << int(QMessageBox::Retry | QMessageBox::Cancel) << QMessageBox::Warning
        << int(QMessageBox::Retry) << int(Answer::Retry) << int(QMessageBox::Retry);
    QTest::newRow("64 information")
        << 64 << int(QMessageBox::Ok) << QMessageBox::Information << int(QMessageBox::Ok)
        << int(Answer::Ok) << int(QMessageBox::Ok);
}

// The callback records what the box shows, then clicks the row's button; if the box lacks that
// button it closes instead, so the call returns and the comparisons fail rather than the test
// hanging.
void TestQtPrompts::messageBox() {
    QFETCH(int, style);
    QFETCH(int, buttons);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(int, press);
    QPrinter printer;
    QtPrompts prompts(printer);
    QString seen;
    int shownButtons = 0;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    int shownDefault = 0;
    // Capturing by reference is sound because the callback runs inside prompts.messageBox below,
    // before these locals go out of scope.
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Any other modal widget is closed so the test cannot block; the close result becomes the
        // callback's return.
        if (!box) return w->close();
        seen = box->windowTitle() + '|' + box->text();
        shownButtons = int(box->standardButtons());
        shownIcon = box->icon();
        // The default is found by scanning for the QPushButton marked default and mapping it back
        // to its standard button; shownDefault stays 0 if no button is default.
        for (QAbstractButton* button : box->buttons())
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
                shownDefault = int(box->standardButton(button));
        // box->button returns null when the box has no such standard button, which sends control
        // to the close branch.
        if (QAbstractButton* button = box->button(QMessageBox::StandardButton(press)))
            button->click();
        else
            box->close();
        return true;
    });
    // The text is the first argument and the title the third; the joined string checked next
    // confirms each lands in the right place.
    QTEST(int(prompts.messageBox("Data buffer empty.", style, "View Chart")), "answer");
    QCOMPARE(seen, QStringLiteral("View Chart|Data buffer empty."));
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(shownIcon, icon);
    QTEST(shownDefault, "enter");
}

// The reply column holds an empty optional for Cancel, so Cancel is told apart from an empty
// accepted text.
void TestQtPrompts::inputBox_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<std::optional<QString>>("reply");
    QTest::newRow("OK gives the text") << true << std::optional<QString>("old comment, edited");
    QTest::newRow("Cancel gives nothing") << false << std::optional<QString>();
}

// The callback appends ", edited" before answering, so an accepted reply must be the field's text
// at accept time, not the default passed in.
void TestQtPrompts::inputBox() {
    QFETCH(bool, accept);
    QPrinter printer;
    QtPrompts prompts(printer);
    QString offered;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        if (!dialog) return w->close();
        offered = dialog->windowTitle() + '|' + dialog->labelText() + '|' + dialog->textValue();
        dialog->setTextValue(dialog->textValue() + ", edited");
        // The conditional is used only for its side effect: accept or reject ends the dialog's
        // modal loop.
        accept ? dialog->accept() : dialog->reject();
        return true;
    });
    // Arguments are the prompt, the title and the prefilled text, matching the order the offered
    // string is checked in.
    QTEST(prompts.inputBox("Enter or edit comment.", "Optional Information Entry/Edit",
                           "old comment"),
          "reply");
    QCOMPARE(offered,
             QStringLiteral("Optional Information Entry/Edit|Enter or edit comment.|old comment"));
}

// A real file is created first so that an overwrite confirmation, if enabled, would have an
// existing file to ask about.
void TestQtPrompts::saveFileNeverAsksAboutOverwriting() {
    QTemporaryDir folder;
    const QString existing = folder.filePath("ride.log");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QPrinter printer;
    QtPrompts prompts(printer);
    // Starts true so the check fails if the callback never ran.
    bool asksAboutOverwriting = true;
    QString shown;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) return w->close();
        // The option is read before accepting, since the accept closes the dialog.
        asksAboutOverwriting = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        shown = dialog->windowTitle() + '|' + dialog->defaultSuffix() + '|' +
                dialog->nameFilters().join(';');
        // Selecting the existing file makes the accept below the point where a confirmation would
        // appear.
        dialog->selectFile(existing);
        // The file dialog's own accept, through QDialog's public slot: it would ask here.
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    // The fourth field, the temporary folder here, is where the dialog starts; the other three are
    // title, filter and default suffix, in the order the shown string checks them.
    const auto chosen =
        prompts.saveFileName({"Save File", "Orvane ZR60B log files (*.log)", "log", folder.path()});
    // Getting the existing path back shows the accept went through without a confirmation box
    // blocking it.
    QCOMPARE(chosen, std::optional<QString>(existing));
    QVERIFY(!asksAboutOverwriting);
    QCOMPARE(shown, QStringLiteral("Save File|log|Orvane ZR60B log files (*.log)"));
}

// The button box is found by search rather than by dialog class, so any dialog with an Ok button
// is accepted; Cancel is clicked so printerSetup must report false.
void TestQtPrompts::printerSetupConfirmsTheChoice() {
    QPrinter printer;
    QtPrompts prompts(printer);
    QString title;
    QString confirm;
    whenModal([&](QWidget* w) {
        // findChild searches recursively by default, so a button box nested in layouts is still
        // found.
        auto* buttons = w->findChild<QDialogButtonBox*>();
        if (!buttons || !buttons->button(QDialogButtonBox::Ok)) return w->close();
        title = w->windowTitle();
        confirm = buttons->button(QDialogButtonBox::Ok)->text();
        buttons->button(QDialogButtonBox::Cancel)->click();
        return true;
    });
    QVERIFY(!prompts.printerSetup(QStringLiteral("Print Setup")));
    QCOMPARE(title, QStringLiteral("Print Setup"));
    // The set-up prints nothing, so its button does not say "Print".
    QCOMPARE(confirm, QStringLiteral("&Use Printer"));
}

// The first two rows have titles at least as long as their text, so a box sized by its text alone
// could cut the title; the last row has a short title.
void TestQtPrompts::messageBoxShowsWholeTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("short text, long title") << "Clear Historical Diagnostic Codes"
                                            << "Done.";
    QTest::newRow("the link message")
        << "View Real Time Data"
        << "Cannot establish RS-232 link. Check cable and module power.";
    QTest::newRow("short title") << "Error"
                                 << "x";
}

// The callback measures the box's actual width and the width its own font needs for the title,
// then closes it.
void TestQtPrompts::messageBoxShowsWholeTitle() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    QPrinter printer;
    QtPrompts prompts(printer);
    int width = 0;
    int needed = 0;
    whenModal([&](QWidget* w) {
        width = w->width();
        needed = QtPrompts::widthForTitle(title, w->font());
        return w->close();
    });
    prompts.messageBox(text, Style::kOk + Style::kExclamation, title);
    // On failure the message shows both numbers, as in "180 < 240".
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    // The needed width exceeds the title's bare advance in the application font, so widthForTitle
    // allows more than the title text itself.
    QVERIFY(needed > QFontMetrics(QApplication::font()).horizontalAdvance(title));
}

// Three calls in order: a save with nothing used yet must start in documents, an open after
// choosing a file in rides must start in rides, and a save offering a bare name must put that name
// in rides.
void TestQtPrompts::fileDialogsStartWhereLastUsed() {
    QTemporaryDir programFolder, documents, rides;
    test::MemorySettingsStore settings;
    FileDialogFolder folder(settings, programFolder.path(), documents.path());
    // The program makes its own folder the current one; a dialog must still not start there.
    const QString before = QDir::currentPath();
    // The current folder is changed so that starting in it would be caught; it is restored after
    // the last dialog.
    QDir::setCurrent(programFolder.path());
    QPrinter printer;
    QtPrompts prompts(printer, &folder);
    QStringList startedIn;
    // chooseIn must be called before each dialog, since each single shot answers only one dialog.
    const auto chooseIn = [&](const QString& file) {
        // The file is captured by value because chooseIn's parameter no longer exists when the
        // timer fires.
        whenModal([&, file](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog) return w->close();
            // Canonical paths make a folder reached through a symlink or a different spelling
            // compare equal to the expected ones.
            startedIn << QDir(dialog->directory()).canonicalPath();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
            return true;
        });
    };
    const QString chosen = QDir(rides.path()).filePath("ride.log");
    QFile ride(chosen);
    QVERIFY(ride.open(QIODevice::WriteOnly));  // the Open dialog takes existing files only
    ride.close();
    chooseIn(chosen);
    // An empty fourth field leaves the starting folder to FileDialogFolder.
    QCOMPARE(prompts.saveFileName({"Save File", "Orvane ZR60B log files (*.log)", "log", {}}),
             std::optional<QString>(chosen));
    chooseIn(chosen);
    // The result is not checked; this call only records where the open dialog started.
    prompts.openFileName({"Open File", "Orvane ZR60B log files (*.log)", {}, {}});
    // The chart's Save Image offers a name: it goes into the folder last used.
    QString offeredName;
    // This callback chooses nothing: it reads the name the dialog was given and closes, so only
    // the offered path matters.
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) return w->close();
        // value(0) gives an empty string when nothing is selected, so the later checks fail
        // instead of indexing out of range.
        offeredName = dialog->selectedFiles().value(0);
        return w->close();
    });
    prompts.saveFileName({"Save Chart", "PNG Image (*.png)", "png", "chart.png"});
    QDir::setCurrent(before);

    // Exactly two entries: the chart save's callback records no start folder.
    QCOMPARE(startedIn, QStringList({QDir(documents.path()).canonicalPath(),
                                     QDir(rides.path()).canonicalPath()}));
    QCOMPARE(QFileInfo(offeredName).fileName(), QStringLiteral("chart.png"));
    QCOMPARE(QDir(QFileInfo(offeredName).absolutePath()).canonicalPath(),
             QDir(rides.path()).canonicalPath());
    // The last folder is kept under Files/LastFolder as the cleaned rides path.
    QCOMPARE(settings.read("Files", "LastFolder", {}), QDir::cleanPath(rides.path()));
}

// The test sets a wait cursor as the override; the prompt must show an arrow above it and leave
// the wait cursor on top once it closes.
void TestQtPrompts::promptShowsPointerOverBusyCursor() {
    QPrinter printer;
    QtPrompts prompts(printer);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts as the wait cursor so the check fails if the callback never ran.
    Qt::CursorShape shown = Qt::WaitCursor;
    whenModal([&](QWidget* w) {
        shown = QApplication::overrideCursor()->shape();
        return w->close();
    });
    prompts.messageBox("Cannot establish RS-232 link.", Style::kOk + Style::kExclamation,
                       "Download");
    QCOMPARE(shown, Qt::ArrowCursor);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);  // back once it closed
    // Removes the test's own override; the next check then shows the prompt left no extra cursor
    // on the stack.
    QApplication::restoreOverrideCursor();
    QVERIFY(!QApplication::overrideCursor());
}

// QTEST_MAIN makes a full widget application, which the real dialogs here need.
QTEST_MAIN(TestQtPrompts)
#include "tst_qtprompts.moc"
