// libFuzzer target for the link's exchanges: a whole download against a port whose replies come
// from the input. The first byte chooses the line: odd, the port echoes every byte sent and the
// input supplies the rest of each reply; even, the input is the whole reply stream. Time is
// virtual, so every wait costs nothing. Whatever the replies, the download ends holding either
// a whole log or none.
#include <deque>

#include "data/Download.h"
#include "link/ModuleLink.h"

using namespace zr60b;

namespace {
void check(bool condition) {
    if (!condition) __builtin_trap();
}

class VirtualTime : public Clock {
public:
    qint64 nowUs() const override { return m_now; }
    void processEvents() override {}
    void pumpFor(qint64 us) override { m_now += us; }
    qint64 m_now = 0;
};

class ReplyPort : public SerialPort {
public:
    ReplyPort(VirtualTime& clock, const std::uint8_t* data, std::size_t size, bool echo)
        : m_clock(clock), m_data(data), m_size(size), m_echo(echo) {}
    void setDevice(const QString& device) override { m_device = device; }
    QString device() const override { return m_device; }
    void open() override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void discardInput() override { m_waiting.clear(); }
    int bytesWaiting() override { return int(m_waiting.size()); }
    bool waitForBytes(int n, qint64 deadlineUs) override {
        while (int(m_waiting.size()) < n && m_next < m_size) m_waiting.push_back(m_data[m_next++]);
        if (int(m_waiting.size()) >= n) return true;
        m_clock.m_now = std::max(m_clock.m_now, deadlineUs);
        return false;
    }
    void writeByte(quint8 value) override {
        if (m_echo) m_waiting.push_back(value);
    }
    quint8 readByte() override {
        if (m_waiting.empty()) return 0;
        const quint8 b = m_waiting.front();
        m_waiting.pop_front();
        return b;
    }

private:
    VirtualTime& m_clock;
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_next = 0;
    bool m_echo;
    bool m_open = false;
    QString m_device;
    std::deque<quint8> m_waiting;
};

// Every error prompt is answered Abort, every other box OK.
class AbortingPrompts : public Prompts {
public:
    Answer messageBox(const QString&, int style, const QString&) override {
        return (style & 0xF) == Style::kAbortRetryIgnore ? Answer::Abort : Answer::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    bool printerSetup(const QString&) override { return false; }
};

class NoSettings : public SettingsStore {
public:
    QString read(const QString&, const QString&, const QString& defaultValue) const override {
        return defaultValue;
    }
    void write(const QString&, const QString&, const QString&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    VirtualTime clock;
    ReplyPort port(clock, data + 1, size - 1, data[0] & 1);
    AbortingPrompts prompts;
    NoSettings settings;
    ProgramState state;
    ModuleLink link(state, port, clock, prompts, settings);
    LogEvents noWindow;
    Download download(state, prompts, link, noWindow);
    const bool downloaded = download.run();
    check(state.shell.DataBufferEmpty == !downloaded);
    return 0;
}
