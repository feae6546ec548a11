#pragma once

namespace Ulvane::Platform {

// All time of the process comes from one clock, so that tests can step it by hand.
// Seconds since an arbitrary origin; never goes backwards.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;

    // The clock in force; the system clock unless a test or host installed another.
    static Clock& Current();
    // Installs `clock` (not owned; it must outlive its use), or the system clock for nullptr.
    static void Install(Clock* clock);
};

class SystemClock final : public Clock {
public:
    double Now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0) : _now(start) {}
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now;
};

}  // namespace Ulvane::Platform
