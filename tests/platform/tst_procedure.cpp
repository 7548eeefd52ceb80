// The recovery convention: what Abort, Retry and Ignore do to a procedure and its caller.
#include <QtTest>

#include "platform/Procedure.h"
#include "support/ScriptedPrompts.h"

using namespace zr60b;
using zr60b::test::ScriptedPrompts;

namespace {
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
};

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
    prompts.expectError(QStringLiteral("RS-232 timeout. Check cable and click Abort."), Answer(answer));
    QStringList seen;
    const bool done = runProcedure(prompts, [&] { seen << "clean"; }, [&](Steps& s) {
        s([&] { seen << "a"; });
        s([&] { throw boom(); });
        s([&] { seen << "c"; });
    });
    QCOMPARE(seen.join(' '), trace);
    QCOMPARE(done, finished);
    QVERIFY(prompts.remaining().isEmpty());
}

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

void TestProcedure::calleeWithHandlerKeepsAbortToItself() {
    ScriptedPrompts prompts;
    prompts.expectError(QStringLiteral("x"), Answer::Abort);
    QStringList seen;
    auto callee = [&] {
        runProcedure(prompts, [&] { seen << "callee clean"; },
                     [&](Steps& s) { s([&] { throw boom(QStringLiteral("x")); }); });
    };
    const bool done = runProcedure(prompts, [&] { seen << "caller clean"; }, [&](Steps& s) {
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
        runProcedure(prompts, [&] { throw boom(QStringLiteral("Aborted File Save")); },
                     [&](Steps& s) { s([&] { throw boom(QStringLiteral("inner")); }); });
    };
    runProcedure(prompts, [&] { seen << "caller clean"; }, [&](Steps& s) {
        s(dialog);
        s([&] { seen << "not reached"; });
    });
    QCOMPARE(seen, QStringList({"caller clean"}));
    QVERIFY(prompts.remaining().isEmpty());
}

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

QTEST_GUILESS_MAIN(TestProcedure)
#include "tst_procedure.moc"
