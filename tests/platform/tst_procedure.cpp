// The recovery convention: what Abort, Retry and Ignore do to a procedure and its caller.
#include <QtTest>

#include "platform/Procedure.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using zr60b::test::ScriptedPrompts;

namespace {
// Builds a user-level failure titled "Comm Error"; the default text is the one the answer tests
// script.
Failure boom(const QString& text = QStringLiteral("RS-232 timeout. Check cable and click Abort.")) {
    return Failure(Failure::kUserError, QStringLiteral("Comm Error"), text);
}
}  // namespace

class TestProcedure : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void retryRepeatsUntilSuccess();
    void calleeWithoutHandlerIsRetriedWhole();
    void calleeWithHandlerKeepsAbortToItself();
    void cleanupFailureReachesCaller();
    void abandonedFunctionReturnsWhatItHad();
    void valueStep_data();
    void valueStep();
    void raisedFailure_data();
    void raisedFailure();
    void leaveAfterPrompt_data();
    void leaveAfterPrompt();
};

// Abort skips the remaining steps, runs the clean-up and makes runProcedure return false. Ignore
// skips only the failing step, never runs the clean-up and returns true.
void TestProcedure::answers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<bool>("finished");
    QTest::newRow("abort runs clean-up and returns") << int(Answer::Abort) << "a clean" << false;
    QTest::newRow("ignore goes on with the next step") << int(Answer::Ignore) << "a c" << true;
}

void TestProcedure::answers() {
    QFETCH(int, answer);
    QFETCH(QString, trace);
    QFETCH(bool, finished);
    ScriptedPrompts prompts;
    prompts.expectError(QStringLiteral("RS-232 timeout. Check cable and click Abort."),
                        Answer(answer));
    QStringList seen;
    const bool done = runProcedure(
        prompts, [&] { seen << "clean"; },
        [&](Steps& s) {
            s([&] { seen << "a"; });
            s([&] { throw boom(); });
            s([&] { seen << "c"; });
        });
    QCOMPARE(seen.join(' '), trace);
    QCOMPARE(done, finished);
    QVERIFY(prompts.remaining().isEmpty());
}

// Retry re-runs only the failing step: two Retry answers give three attempts, while the step
// before it runs once.
void TestProcedure::retryRepeatsUntilSuccess() {
    ScriptedPrompts prompts;
    prompts.expectError(QStringLiteral("x"), Answer::Retry);
    prompts.expectError(QStringLiteral("x"), Answer::Retry);
    int attempts = 0;
    QStringList seen;
    runProcedure(prompts, {}, [&](Steps& s) {
        s([&] { seen << "before"; });
        s([&] {
            if (++attempts < 3) throw boom(QStringLiteral("x"));
        });
        s([&] { seen << "after"; });
    });
    QCOMPARE(attempts, 3);
    QCOMPARE(seen, QStringList({"before", "after"}));
    QVERIFY(prompts.remaining().isEmpty());
}

// The callee is a single step, so Retry starts it over from its first line, and "callee start"
// appears twice.
void TestProcedure::calleeWithoutHandlerIsRetriedWhole() {
    ScriptedPrompts prompts;
    prompts.expectError(QStringLiteral("x"), Answer::Retry);
    QStringList seen;
    int calls = 0;
    auto callee = [&] {  // no handler of its own
        seen << "callee start";
        if (++calls == 1) throw boom(QStringLiteral("x"));
        seen << "callee end";
    };
    runProcedure(prompts, {}, [&](Steps& s) { s(callee); });
    QCOMPARE(seen, QStringList({"callee start", "callee start", "callee end"}));
}

// The callee's own runProcedure takes the Abort, runs its clean-up and returns normally. The
// caller's step therefore succeeds, its next step runs and the caller's clean-up never runs.
void TestProcedure::calleeWithHandlerKeepsAbortToItself() {
    ScriptedPrompts prompts;
    prompts.expectError(QStringLiteral("x"), Answer::Abort);
    QStringList seen;
    auto callee = [&] {
        runProcedure(
            prompts, [&] { seen << "callee clean"; },
            [&](Steps& s) { s([&] { throw boom(QStringLiteral("x")); }); });
    };
    const bool done = runProcedure(
        prompts, [&] { seen << "caller clean"; },
        [&](Steps& s) {
            s(callee);
            s([&] { seen << "caller goes on"; });
        });
    QVERIFY(done);
    QCOMPARE(seen, QStringList({"callee clean", "caller goes on"}));
}

void TestProcedure::cleanupFailureReachesCaller() {
    // A file dialog answered Abort raises a new error to its caller, whose prompt shows it.
    ScriptedPrompts prompts;
    prompts.expectError(QStringLiteral("inner"), Answer::Abort);
    prompts.expectError(QStringLiteral("Aborted File Save"), Answer::Abort);
    QStringList seen;
    auto dialog = [&] {
        // The inner clean-up throws, so that failure leaves the inner runProcedure and becomes the
        // failure of the caller's step, prompted under its own text.
        runProcedure(
            prompts, [&] { throw boom(QStringLiteral("Aborted File Save")); },
            [&](Steps& s) { s([&] { throw boom(QStringLiteral("inner")); }); });
    };
    runProcedure(
        prompts, [&] { seen << "caller clean"; },
        [&](Steps& s) {
            s(dialog);
            s([&] { seen << "not reached"; });
        });
    // Answering Abort to the second prompt runs only the caller's clean-up, and its next step
    // never runs.
    QCOMPARE(seen, QStringList({"caller clean"}));
    QVERIFY(prompts.remaining().isEmpty());
}

// Steps finished before the Abort keep their effects: result stays 42 because the step that would
// set 7 is skipped.
void TestProcedure::abandonedFunctionReturnsWhatItHad() {
    ScriptedPrompts prompts;
    prompts.expectError(QStringLiteral("x"), Answer::Abort);
    auto readByte = [&] {
        int result = 0;
        runProcedure(prompts, {}, [&](Steps& s) {
            s([&] { result = 42; });
            s([&] { throw boom(QStringLiteral("x")); });
            s([&] { result = 7; });
        });
        return result;
    };
    QCOMPARE(readByte(), 42);
}

// s.get returns the step's value, or on Ignore the fallback passed to it. Retry calls the step
// again, and Abort leaves the rest of the procedure unrun.
void TestProcedure::valueStep_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("value");  // what the statement after the step sees
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("trace");
    QTest::newRow("ignore gives the fallback")
        << QList<int>{int(Answer::Ignore)} << 5 << 1 << "after";
    QTest::newRow("retry reads again") << QList<int>{int(Answer::Retry)} << 42 << 2 << "after";
    QTest::newRow("abort cleans up, nothing after")
        << QList<int>{int(Answer::Abort)} << -1 << 1 << "clean";
}

void TestProcedure::valueStep() {
    QFETCH(QList<int>, answers);
    QFETCH(int, value);
    QFETCH(int, reads);
    QFETCH(QString, trace);
    ScriptedPrompts prompts;
    for (int answer : answers) prompts.expectError(QStringLiteral("x"), Answer(answer));
    int attempts = 0;
    int seenValue = -1;
    QStringList seen;
    runProcedure(
        prompts, [&] { seen << "clean"; },
        [&](Steps& s) {
            int count = 5;
            count = s.get(
                [&] {
                    if (++attempts == 1) throw boom(QStringLiteral("x"));
                    return 42;
                },
                count);
            // Stays -1 when Abort ends the procedure before this line.
            seenValue = count;
            seen << "after";
        });
    QCOMPARE(seenValue, value);
    QCOMPARE(attempts, reads);
    QCOMPARE(seen.join(' '), trace);
    QVERIFY(prompts.remaining().isEmpty());
}

// Each row's failure carries the number and message the prompt shows: 9 for subscript out of
// range, 5 for an invalid procedure call.
void TestProcedure::raisedFailure_data() {
    QTest::addColumn<bool>("subscript");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("subscript out of range") << true << 9 << "Subscript out of range";
    QTest::newRow("invalid procedure call") << false << 5 << "Invalid procedure call or argument";
}

void TestProcedure::raisedFailure() {
    QFETCH(bool, subscript);
    QFETCH(int, number);
    QFETCH(QString, text);
    const Failure failure = subscript ? Failure::subscriptOutOfRange()
                                      : Failure::invalidProcedureCall(QStringLiteral("Chart2D1"));
    QCOMPARE(failure.number(), long(number));
    // Retry raises it again; Ignore goes on with the next statement.
    ScriptedPrompts prompts;
    prompts.expectError(text, Answer::Retry);
    prompts.expectError(text, Answer::Ignore);
    QStringList seen;
    const bool done = runProcedure(
        prompts, [&] { seen << "clean"; },
        [&](Steps& s) {
            // raise() acts like a failing step. Retry raises it again and prompts a second time,
            // while Ignore goes on with the next statement, so the clean-up never runs.
            s.raise(failure);
            seen << "after";
        });
    QVERIFY(done);
    QCOMPARE(seen, QStringList{"after"});
    QVERIFY(prompts.remaining().isEmpty());
}

// Under LeaveAfterPrompt, any answer ends the procedure after the one prompt and runProcedure
// returns false. Only Abort runs the clean-up, and the failing step is never tried again.
void TestProcedure::leaveAfterPrompt_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("trace");
    QTest::newRow("abort cleans up") << int(Answer::Abort) << "a clean";
    QTest::newRow("retry leaves without a second try") << int(Answer::Retry) << "a";
    QTest::newRow("ignore leaves too") << int(Answer::Ignore) << "a";
}

void TestProcedure::leaveAfterPrompt() {
    QFETCH(int, answer);
    QFETCH(QString, trace);
    ScriptedPrompts prompts;
    prompts.expectError(QStringLiteral("RS-232 timeout. Check cable and click Abort."),
                        Answer(answer));
    QStringList seen;
    int attempts = 0;
    const bool done = runProcedure(
        prompts, [&] { seen << "clean"; },
        [&](Steps& s) {
            s([&] { seen << "a"; });
            s([&] {
                ++attempts;
                throw boom();
            });
            s([&] { seen << "c"; });
        },
        Recovery::LeaveAfterPrompt);
    QVERIFY(!done);
    QCOMPARE(attempts, 1);
    QCOMPARE(seen.join(' '), trace);
    QVERIFY(prompts.remaining().isEmpty());
}

QTEST_GUILESS_MAIN(TestProcedure)
#include "tst_procedure.moc"
