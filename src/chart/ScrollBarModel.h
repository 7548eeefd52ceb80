// The chart's horizontal scroll bar as 16-bit integers: range, steps and value. Changing the
// value runs the change handler at once, before the caller's next step, as the bar's Change
// event does; setting the value it already has runs nothing.
#pragma once

#include <functional>

namespace zr60b {

class ScrollBarModel {
public:
    // `changed` runs whenever the value changes; a failure it raises reaches setValue's caller.
    explicit ScrollBarModel(std::function<void()> changed) : m_changed(std::move(changed)) {}

    void setMinimum(int value) { m_minimum = value; }
    void setMaximum(int value) { m_maximum = value; }
    void setLargeChange(int value) { m_largeChange = value; }
    void setSmallChange(int value) { m_smallChange = value; }
    // A value outside the range is an invalid-property failure.
    void setValue(int value);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int largeChange() const { return m_largeChange; }
    int smallChange() const { return m_smallChange; }
    int value() const { return m_value; }

private:
    std::function<void()> m_changed;
    int m_minimum = 0;
    int m_maximum = 32767;
    int m_largeChange = 1;
    int m_smallChange = 1;
    int m_value = 0;
};

}  // namespace zr60b
