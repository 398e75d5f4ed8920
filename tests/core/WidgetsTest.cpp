// The small widgets and effects other screens place: the burst's emission and its one instance, the spinner's
// stepping, the frame animator, the number text, links in a text, the particle attractor, the shine sweep and the
// digit wheels' counter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/MenuLoader.h"
#include "core/OpenHyperlinks.h"
#include "core/ParticleAttractor.h"
#include "core/Particles3D.h"
#include "core/ShineBtnAnim.h"
#include "core/SlotCounter.h"
#include "core/SlotNumberItem.h"
#include "core/SpriteAnimator.h"
#include "core/TextPriceFormatAuto.h"
#include "core/UiKit.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/outside/BrowserLauncher.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

// Each test gets a fresh engine and one stretched root canvas, and drives time itself through Run,
// so results depend on counted frames and not on the clock. Members are constructed in the order
// written and destroyed in reverse, so quiet is in place before engine starts and outlives it.
struct WidgetsTest : ::testing::Test {
    test::QuietLog quiet;
    Engine engine;
    Node* canvas = nullptr;
    void SetUp() override {
        canvas = &engine.SceneRoot().AddChild<Node>("Canvas");
        canvas->AddCanvas();
        UiKit::Stretch(*canvas);
    }
    void Run(double seconds) {
        // The 1e-9 absorbs the rounding error of adding 1/60 repeatedly. Without it, a sum that
        // falls a hair short of the limit would run one frame too many. Run(0.1) is 6 frames and
        // Run(1) is 60.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine.Step(1.0f / 60);
    }
    static std::vector<Sprite> Frames(int n) {
        std::vector<Sprite> frames;
        for (int i = 0; i < n; ++i) frames.push_back(ArtCatalog::SpriteFor("spinner_" + std::to_string(i)));
        return frames;
    }
};

TEST(Particles3D, TheEmissionRateFollowsTheAmountWithinItsRange) {
    const Particles3D::MinMax values{100, 1100}, rate{20, 120};
    struct Case {
        int32_t value;
        int rate;
    };
    // Inside the range the rate is linear and cut to a whole number: 600 gives 20 + 500 * 100 /
    // 1000 = 70, while 1099 gives 20 + 99.9, which becomes 119 and not 120. Amounts outside the
    // range, negative ones included, take the nearer end.
    for (const Case& c : {Case{50, 20}, Case{100, 20}, Case{600, 70}, Case{1099, 119}, Case{1100, 120},
                          Case{2000000000, 120}, Case{-5, 20}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Particles3D::EmissionRate(c.value, values, rate), c.rate);
    }
    // A range whose ends are equal divides by nothing: below it the smallest rate, from it on the largest.
    EXPECT_EQ(Particles3D::EmissionRate(499, {500, 500}, rate), 20);
    EXPECT_EQ(Particles3D::EmissionRate(500, {500, 500}, rate), 120);
    // The span here is 2^32 - 1, which does not fit in 32 bits. The value 1 lies just past its
    // middle, so the exact result is a hair over 500 and is cut to 500.
    EXPECT_EQ(Particles3D::EmissionRate(1, {INT32_MIN, INT32_MAX}, {0, 1000}), 500) << "no overflow in the span";
}

TEST_F(WidgetsTest, TheFirstBurstObjectServesEveryBurstAndASecondRemovesItself) {
    Particles3D::PlayCoins(1000);  // no instance yet: nothing happens
    Particles3D& first = BuildParticles3D(*canvas);
    Run(0.1);
    Node& copy = canvas->AddChild<Node>("Copy");
    // The copy is destroyed during the next Run, after which the reference to it dangles. The weak
    // pointer is what can still be asked whether the node lives.
    const std::weak_ptr<void> copyLife = copy.Life();
    copy.AddComponent<Particles3D>();
    Run(0.1);
    EXPECT_TRUE(copyLife.expired()) << "the copy removed its own object";
    ASSERT_EQ(static_cast<Particles3D*>(Particles3D::instance), &first);
    // The largest amount must give the largest rate, and the 0 passed to PlayGems below must give
    // the smallest, so the two calls check both ends of the range through the static entry points.
    Particles3D::PlayCoins(first.coinMinMaxValue.max);
    EXPECT_TRUE(first.coinsParticles->GetNode().ActiveSelf());
    EXPECT_TRUE(first.coinsParticles->IsPlaying());
    EXPECT_EQ(first.coinsParticles->rateOverTime, first.coinMinMaxParticles.max);
    Particles3D::PlayGems(0);
    EXPECT_EQ(first.diamondParticles->rateOverTime, first.diamondsMinMaxParticles.min);
    Run(0.3);
    EXPECT_GT(first.coinsParticles->Particles().size(), 10u);
    // The instance pointer is static and outlives this test's engine, so it has to become null
    // when its object goes; otherwise a later PlayCoins would reach a dead object.
    first.GetNode().Destroy();
    Run(0.05);
    EXPECT_EQ(static_cast<Particles3D*>(Particles3D::instance), nullptr);
}

TEST_F(WidgetsTest, TheSpinnerStepsOnlyWhileItsCanvasShows) {
    Node& overlay = UiKit::MakeCanvas(*canvas, "Overlay", "AdLoader", 50, false);
    Image& img = overlay.AddChild<Image>("Spinner");
    MenuLoader& loader = overlay.AddComponent<MenuLoader>();
    loader.frames = Frames(12);
    loader.loadingAnimIMG = &img;
    loader.c = &overlay;
    Run(1);
    EXPECT_EQ(loader.frameIDX, 0) << "hidden: no step";
    overlay.GetCanvas()->SetEnabled(true);
    // A step every fourth frame makes fifteen steps in these 60 frames. With twelve sprites the
    // index wraps, and 15 - 12 leaves 3.
    Run(1);
    // More than 0.055 s between steps at 60 frames a second is a step every fourth frame.
    EXPECT_GE(loader.frameIDX, 3);
    EXPECT_EQ(img.GetSprite()->name.rfind("spinner_", 0), 0u);
    const int shown = loader.frameIDX;
    overlay.GetCanvas()->SetEnabled(false);
    Run(1);
    EXPECT_EQ(loader.frameIDX, shown) << "it keeps its frame while hidden";
    overlay.GetCanvas()->SetEnabled(true);
    // Twelve steps of four frames are 48 frames, one whole turn, so the check holds whichever
    // frame the spinner was hidden on.
    Run(12 * 4 / 60.0);
    EXPECT_EQ(loader.frameIDX, shown) << "twelve steps later it has wrapped round to the same frame";
}

TEST_F(WidgetsTest, TheFrameAnimatorPlaysOnceOrItsLoopsThenHidesAndCompletes) {
    struct Case {
        bool repeat;
        int loops;
        double seconds;  // the run at 10 frames a second of 4 frames
    };
    for (const Case& c : {Case{false, -1, 0.4}, Case{true, 2, 0.8}}) {
        SCOPED_TRACE(c.repeat);
        Image& img = canvas->AddChild<Image>("Hint");
        SpriteAnimator& a = img.AddComponent<SpriteAnimator>();
        a.sprites = Frames(4);
        a.repeat = c.repeat;
        a.loopsForRepeat = c.loops;
        int completions = 0;
        a.onComplete = [&] { ++completions; };
        std::vector<std::string> shown;
        // The limit of 120 frames, two seconds, makes an animator that never completes fail the
        // count below instead of hanging the test.
        for (int f = 0; f < 120 && completions == 0; ++f) {
            engine.Step(1.0f / 60);
            // A name is recorded only when it differs from the last one, so the list counts sprite
            // changes and not engine frames. The jump from spinner_3 back to spinner_0 is a change
            // too, which is why two loops of four sprites give eight entries.
            if (img.GetSprite() && (shown.empty() || shown.back() != img.GetSprite()->name))
                shown.push_back(img.GetSprite()->name);
        }
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(img.Enabled()) << "hidden at its end";
        const size_t expected = c.repeat ? 8 : 4;
        EXPECT_EQ(shown.size(), expected);
        EXPECT_EQ(shown.front(), "spinner_0");
        EXPECT_EQ(shown.back(), "spinner_3");
        img.Destroy();
    }
}

TEST_F(WidgetsTest, AFrameAnimatorWithNothingToRunEndsAtOnce) {
    // Both rounds run at 0 frames a second: one has no sprites at all, the other has three that
    // could never advance. Each must still complete, or whoever waits for onComplete would wait
    // forever.
    for (int frames : {0, 3}) {
        Image& img = canvas->AddChild<Image>("Hint");
        SpriteAnimator& a = img.AddComponent<SpriteAnimator>();
        a.sprites = Frames(frames);
        a.fps = 0;
        int completions = 0;
        a.onComplete = [&] { ++completions; };
        // Six frames pass, not one, so a completion that fired again on every frame would show in
        // the count.
        Run(0.1);
        EXPECT_EQ(completions, 1) << frames;
        EXPECT_FALSE(a.IsRunning());
        img.Destroy();
    }
}

// An empty result means the text is left alone. Spaces are dropped even between digits, 2147483648
// is one past the largest 32-bit integer, and "1,000" is refused, so text that already has
// separators is not formatted again.
TEST(TextPriceFormatAuto, AWholeNumberGetsItsSeparatorsAndAnythingElseStays) {
    EXPECT_EQ(TextPriceFormatAuto::Formatted("2500"), "2,500");
    EXPECT_EQ(TextPriceFormatAuto::Formatted(" 12 345 "), "12,345");
    EXPECT_EQ(TextPriceFormatAuto::Formatted("-1000"), "-1,000");
    for (const char* text : {"abc", "12.5", "", "2147483648", "1,000"})
        EXPECT_FALSE(TextPriceFormatAuto::Formatted(text).has_value()) << text;
}

TEST_F(WidgetsTest, ALinkOpensOnlyAWebAddressAndOnlyUnderThePointer) {
    std::vector<std::string> opened;
    // The replacement records the last argument and reports success, so no browser starts. It
    // holds a reference to the local list and is set through a static call, so it must be taken
    // out again before the test returns.
    BrowserLauncher::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    Label label("Links");
    label.SetFontSize(40);
    label.SetText(R"(<link="https://a.example/">Terms</link> and <link="https://b.example/">Policy</link>)");
    label.SetAlignment(TextAlignment::Left);
    // The left edge is at x = -500, so the four pointers below lie 50, 200, 300 and 700 units into
    // the line: in "Terms", in " and ", in "Policy" and past the end of the text.
    const Rect rect{-500, -50, 1000, 100};
    // Characters 24 units wide from the left edge: "Terms" 0..120, " and " 120..240, "Policy" 240..384.
    EXPECT_EQ(OpenHyperlinks::LinkAt(label, rect, {-450, 0}), "https://a.example/");
    EXPECT_EQ(OpenHyperlinks::LinkAt(label, rect, {-300, 0}), "");
    EXPECT_EQ(OpenHyperlinks::LinkAt(label, rect, {-200, 0}), "https://b.example/");
    EXPECT_EQ(OpenHyperlinks::LinkAt(label, rect, {200, 0}), "");
    EXPECT_TRUE(OpenHyperlinks::OpenLink("https://a.example/"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "mailto:someone@example.com"})
        EXPECT_FALSE(OpenHyperlinks::OpenLink(bad)) << bad;
    // One entry proves that the refused addresses never reached the launcher, beyond OpenLink
    // returning false.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/"}));
    BrowserLauncher::SetLauncher({});
}

TEST_F(WidgetsTest, TheAttractorPullsEveryLiveParticleOntoItsTargetWithTheDefaultThreshold) {
    Node& n = engine.SceneRoot().AddChild<Node>("System");
    ParticleEmitter& e = n.AddComponent<ParticleEmitter>();
    e.playOnAwake = false;
    // With equal ends every particle starts at speed 3, so they would drift apart if nothing
    // pulled them.
    e.startSpeedMin = e.startSpeedMax = 3;
    Node& target = engine.SceneRoot().AddChild<Node>("Target");
    target.SetLocalPosition({2, -1, 5});
    ParticleAttractor& a = n.AddComponent<ParticleAttractor>();
    a.AffectedParticles = &e;
    a.targetTransform = &target;
    a.Setup();
    e.Emit(5);
    Run(0.1);
    // The loop below would pass without checking anything if the particles had already died, so
    // their number is asserted first.
    ASSERT_EQ(e.Particles().size(), 5u);
    for (const Particle& p : e.Particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 2);
        EXPECT_FLOAT_EQ(p.position.y, -1);
        EXPECT_FLOAT_EQ(p.position.z, 0) << "the target lies in the plane";
    }
    // A threshold of 0 leaves the cursor at 0: nothing moves.
    a.ActivationTreshold = 0;
    a.Setup();
    // The cursor is put back by hand so that nothing from the first half carries over. At speed 3
    // a particle covers about 0.3 units in 0.1 s, too little to come to x = 2 from near the origin
    // unaided.
    a.m_fCursor = 0;
    e.Clear();
    e.Emit(3);
    Run(0.1);
    for (const Particle& p : e.Particles()) EXPECT_NE(p.position.x, 2);
}

TEST_F(WidgetsTest, TheShineSweepsAcrossWhileItsCanvasShowsThenRests) {
    Node& c = UiKit::MakeCanvas(*canvas, "ButtonCanvas", "MainMenu", 1);
    Image& img = c.AddChild<Image>("Shiny");
    ShineBtnAnim& shine = img.AddComponent<ShineBtnAnim>();
    shine.startDelaySeconds = 0.5f;
    Run(0.05);
    ASSERT_NE(shine.mainShineMat, nullptr) << "its own material once active";
    EXPECT_FLOAT_EQ(shine.mainShineMat->GetFloat("_ShineWidth"), 0.125f);
    EXPECT_FLOAT_EQ(shine.mainShineMat->GetFloat("_ShineStrength"), 0.25f);
    c.GetCanvas()->SetEnabled(false);
    shine.StartAnimation();
    // This is well past the 0.5 s start delay, so only the hidden canvas can be holding the sweep
    // at 0.
    Run(1.5);
    EXPECT_FLOAT_EQ(shine.shinePosition, 0) << "waits while the canvas is hidden";
    c.GetCanvas()->SetEnabled(true);
    Run(1.0);
    // One second of a two-second sweep is half way. The tolerance of 0.03 is 0.06 s, between three
    // and four frames.
    EXPECT_NEAR(shine.shinePosition, 0.5f, 0.03f) << "two seconds a sweep";
    EXPECT_FLOAT_EQ(shine.mainShineMat->GetFloat("_ShineLocation"), shine.shinePosition);
    Run(1.1);
    EXPECT_FLOAT_EQ(shine.shinePosition, 0) << "back to 0 at the end, then it rests";
    Run(1.2);
    EXPECT_GT(shine.shinePosition, 0) << "and sweeps again";
    // No frame runs before the next check, so stopping must write the material itself; the half
    // second after it shows that the sweep does not start again.
    shine.StopAnimation();
    EXPECT_FLOAT_EQ(shine.mainShineMat->GetFloat("_ShineLocation"), 0);
    Run(0.5);
    EXPECT_FLOAT_EQ(shine.shinePosition, 0);
}

TEST(SlotCounter, EachWheelShowsItsDigitOrItsFiller) {
    // Wheels are numbered from the right, so the loop runs from the highest index down to build
    // the text as it is read.
    auto row = [](uint64_t value, int wheels) {
        std::string s;
        for (int i = wheels - 1; i >= 0; --i) {
            const std::string sym = SlotCounter::SymbolFor(value, i, wheels);
            s += sym.empty() ? "_" : sym;
        }
        return s;
    };
    // Wheel 0 on the right; the outer wheels stay as they are (_).
    EXPECT_EQ(row(1234, 7), "_34.00_") << "1234 on seven wheels: the 2 and the 1 find no wheel";
    // Ten wheels leave eight inside the outer two: five for whole digits and three for ".00". From
    // 100000 on the number needs a sixth digit, so the decimals give way and all eight can hold
    // digits.
    EXPECT_EQ(row(1234, 10), "_-1234.00_");
    EXPECT_EQ(row(99999, 10), "_99999.00_");
    EXPECT_EQ(row(100000, 10), "_--100000_");
    EXPECT_EQ(row(12345678, 10), "_12345678_") << "ten wheels show eight digits";
    EXPECT_EQ(row(0, 10), "_-----.00_");
}

TEST_F(WidgetsTest, ACounterIsBuiltWithEnoughWheelsAndRollsThemToTheirSymbols) {
    // Nine wheels are refused with an exception, while the ten of the next line are accepted.
    EXPECT_THROW(BuildSlotCounter(*canvas, 9, {60, 80}), std::invalid_argument);
    SlotCounter& counter = BuildSlotCounter(*canvas, 10, {60, 80});
    ASSERT_EQ(counter.slotNumberItems.size(), 10u);
    Run(0.05);
    counter.AnimateCounter(1234);
    Run(0.2);
    EXPECT_FLOAT_EQ(counter.slotNumberItems[4]->Offset(), 0) << "each wheel waits its delay";
    Run(0.3);
    EXPECT_GT(counter.slotNumberItems[8]->Offset(), 0) << "the left wheels start first";
    Run(2);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        // For 1234 wheels 1 to 8 hold 0, 0, the point, 4, 3, 2, 1 and the filler. A wheel at rest
        // stands at its symbol's index times the step.
        const int id = SlotNumberItem::GetSymbolIndex(SlotCounter::SymbolFor(1234, i, 10));
        EXPECT_FLOAT_EQ(counter.slotNumberItems[static_cast<size_t>(i)]->Offset(),
                        SlotNumberItem::stepValue * static_cast<float>(id));
        EXPECT_FALSE(counter.slotNumberItems[static_cast<size_t>(i)]->IsRolling());
    }
    // The outer wheels are never rolled and stay at offset 0, which is the place of index 0, the
    // "$". A symbol that is not on the wheel gives -1.
    EXPECT_FLOAT_EQ(counter.slotNumberItems[0]->Offset(), 0);
    EXPECT_FLOAT_EQ(counter.slotNumberItems[9]->Offset(), 0);
    EXPECT_EQ(SlotNumberItem::GetSymbolIndex("$"), 0);
    EXPECT_EQ(SlotNumberItem::GetSymbolIndex("0"), 12);
    EXPECT_EQ(SlotNumberItem::GetSymbolIndex("x"), -1);
}

}  // namespace
}  // namespace quibb
