#pragma once
// Real time as the outside world keeps it: seconds of a monotonic clock (never set back, unlike the wall clock),
// whatever pace game time keeps; a headless run steps game time far faster than real time, so waits for the network
// are bounded in real time. The source is replaceable so that tests can set and advance it (FakeRealTime).
namespace quibb {

class RealTime {
public:
    class Source {
    public:
        virtual ~Source() = default;
        virtual double Seconds() const = 0;
    };

    static double Seconds();
    // Replaces the source (nullptr restores the system's monotonic clock). Not owned; it must outlive its use.
    static void SetSource(const Source* source);
    // The source set, or nullptr for the system's.
    static const Source* CurrentSource();
};

// Real time for tests, set and advanced by the test. While it lives it is the current source; when it goes, the
// source it replaced is current again.
class FakeRealTime final : public RealTime::Source {
public:
    explicit FakeRealTime(double seconds = 1000);
    ~FakeRealTime() override;
    FakeRealTime(const FakeRealTime&) = delete;
    FakeRealTime& operator=(const FakeRealTime&) = delete;

    double Seconds() const override { return seconds_; }
    void Advance(double seconds) { seconds_ += seconds; }

private:
    const RealTime::Source* previous_;
    double seconds_;
};

}  // namespace quibb
