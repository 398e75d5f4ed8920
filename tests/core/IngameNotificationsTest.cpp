// The notice banners on the headless engine: the queue with its timings, the duplicate rule, the picture by index
// and the forced hide.
#include "core/IngameNotifications.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

// Loads a small scene with one notifier and two banners, so the top and the bottom queue can both
// be driven without the main scene. The node pointers lead into the scene that the backend owns,
// so they hold only while the backend lives.
struct IngameNotificationsTest : ::testing::Test {
    test::QuietLog quiet;
    std::unique_ptr<HeadlessBackend> backend = std::make_unique<HeadlessBackend>();
    IngameNotifications* n = nullptr;
    double t = 0;  // seconds since the fixture's first notice

    IngameNotificationsTest() {
        // The queues are statics that the main scene's end resets; this scene is not the main one.
        GameStatics::ResetAll();
        // The builder captures this and fills in n, so every test relies on the scene having been
        // built by the end of the constructor.
        backend->GetEngine().Scenes().Register(1, "Banners", [this](Node& root) {
            n = &root.AddChild<Node>("Notifications").AddComponent<IngameNotifications>();
            for (bool top : {true, false}) {
                Node& banner = root.AddChild<Node>(top ? "Top" : "Bottom");
                Label& text = banner.AddChild<Label>("Text");
                Image& image = banner.AddChild<Image>("Picture");
                (top ? n->notificationTransform : n->notificationTransform_Bottom) = &banner;
                (top ? n->notificationText : n->notificationText_Bottom) = &text;
                (top ? n->notificationImage_Top : n->notificationImage) = &image;
                // Both banners start at 146, the height at which the forced hide test expects a
                // hidden banner to rest. A visible one rests at -17.
                banner.SetAnchoredPosition({0, 146});
            }
            // Four sprites give indices 0 to 3 a picture. Index 7 then lies inside the accepted
            // range of 0 to 9 but past the end of this list, which the picture test needs.
            for (const char* name : {"p0", "p1", "p2", "p3"}) {
                Sprite s;
                s.name = name;
                n->sprites.push_back(s);
            }
        });
        backend->GetEngine().Scenes().LoadScene(1);
        backend->StepFrames(2);
    }
    ~IngameNotificationsTest() override {
        // Members are destroyed only after this body, so the backend is dropped by hand first.
        // Otherwise the scene would still be torn down after the statics had been reset, and could
        // leave them changed for the next test.
        backend.reset();
        GameStatics::ResetAll();
    }

    float TopY() const { return n->notificationTransform->AnchoredPosition().y; }
    std::string TopText() const { return n->notificationText->Text(); }
    size_t Queued() const { return IngameNotifications::notificationsQueue.size(); }
    // Turns a time on the fixture's clock into a step from the last one, so the times must be
    // given in rising order: going from 1.45 to 1.7 advances 0.25 s. A direct Advance on the
    // backend would leave t behind.
    void AdvanceTo(double when) {
        backend->Advance(when - t);
        t = when;
    }
};

// With a stay of 1.25 s the first notice is gone at 0.25 + 1.25 + 0.25 = 1.75 s. Each later one
// takes 2.05 s, so the second ends at 3.80 s and the third at 5.85 s. The rows sit just before and
// after these moments.
TEST_F(IngameNotificationsTest, TheFirstNoticeKeepsItsOwnTimeAndEachQueuedOneStaysOneAndAHalfFiveSeconds) {
    IngameNotifications::ShowNotification("First", 1.25f);
    IngameNotifications::ShowNotification("Second", 1.25f);
    IngameNotifications::ShowNotification("Third", 1.25f);
    // The notice on screen stays in the queue until it has slid out, so all three count here, and
    // the number first drops between 1.7 and 1.8 s.
    EXPECT_EQ(Queued(), 3u);
    // Slide in 0.25 s, stay 1.25 s, slide out 0.25 s; then each queued one: 0.25 + 1.55 + 0.25 s.
    struct Check {
        double at;
        const char* text;
        size_t queued;
        bool shown;  // at the visible position
    };
    for (const Check& c : {Check{0.1, "First", 3, false}, Check{0.35, "First", 3, true}, Check{1.45, "First", 3, true},
                           Check{1.7, "First", 3, false}, Check{1.8, "Second", 2, false}, Check{2.1, "Second", 2, true},
                           Check{3.5, "Second", 2, true}, Check{3.85, "Third", 1, false}, Check{5.55, "Third", 1, true},
                           Check{5.9, "", 0, false}}) {
        SCOPED_TRACE(c.at);
        AdvanceTo(c.at);
        EXPECT_EQ(Queued(), c.queued);
        // With an empty queue the label is not compared, as the last row is about the count and
        // the position only.
        if (c.queued) {
            EXPECT_EQ(TopText(), c.text);
        }
        if (c.shown) {
            EXPECT_FLOAT_EQ(TopY(), n->visibleYposition);
        } else {
            // A banner in the middle of a slide must be more than one unit away from its visible
            // place, so a row that falls in a slide cannot pass for one at rest.
            EXPECT_GT(std::abs(TopY() - n->visibleYposition), 1);
        }
    }
    EXPECT_FLOAT_EQ(TopY(), n->hiddenYposition);
}

// The comparison has to fold case beyond ASCII: STRASSE matches Straße only if ß folds to ss, and
// the Russian line needs Cyrillic folding. The word "enough" is dropped because a queued text
// contains it.
TEST_F(IngameNotificationsTest, ANoticeAlreadyQueuedInAnyCaseOrPartOfAQueuedOneIsDropped) {
    IngameNotifications::ShowNotification("Not enough money!", 1.25f);
    IngameNotifications::ShowNotification("Straße gesperrt", 1.25f);
    IngameNotifications::ShowNotification("Недостаточно денег!", 1.25f);
    ASSERT_EQ(Queued(), 3u);
    struct Case {
        const char* text;
        bool dropped;
    };
    for (const Case& c : {Case{"Not enough money!", true}, Case{"NOT ENOUGH MONEY!", true}, Case{"enough", true},
                          Case{"STRASSE GESPERRT", true}, Case{"НЕДОСТАТОЧНО ДЕНЕГ!", true},
                          Case{"Not enough diamonds!", false}, Case{"Press again to quit", false}}) {
        SCOPED_TRACE(c.text);
        // The count is taken anew for each row because accepted texts stay queued: the five
        // dropped rows leave it at 3, and the last two raise it to 4 and then 5.
        const size_t before = Queued();
        IngameNotifications::ShowNotification(c.text, 1.25f);
        EXPECT_EQ(Queued(), before + (c.dropped ? 0 : 1));
    }
    // Only the first notice is on screen; a second showing of it while it is there changes nothing.
    EXPECT_EQ(TopText(), "Not enough money!");
}

TEST_F(IngameNotificationsTest, TheBannerShowsThePictureOfItsIndex) {
    LogCapture log;
    struct Case {
        int index;
        const char* sprite;  // empty: no picture
    };
    // Index 7 is in range but has no sprite, so the picture is hidden without a message. 12 and -1
    // are out of range, fall back to picture 0 and log one message each, which makes the two
    // counted at the end.
    for (const Case& c : {Case{1, "p1"}, Case{3, "p3"}, Case{0, "p0"}, Case{7, ""}, Case{12, "p0"}, Case{-1, "p0"}}) {
        SCOPED_TRACE(c.index);
        IngameNotifications::ShowNotification_Top("Notice", 0.5f, c.index);
        EXPECT_EQ(TopText(), "Notice");
        Image& picture = *n->notificationImage_Top;
        EXPECT_EQ(picture.ActiveSelf(), *c.sprite != 0);
        if (*c.sprite) {
            EXPECT_EQ(picture.GetSprite()->name, c.sprite);
        }
        // The text is the same in every row, so without emptying the queue here the next notice
        // would be dropped as a duplicate and its index never applied.
        IngameNotifications::ForceHideTop();
    }
    EXPECT_EQ(log.Count("is not 0 to 9"), 2);
}

TEST_F(IngameNotificationsTest, AForcedHideEmptiesTheQueueAndTheNextNoticeShowsAtOnce) {
    for (bool top : {true, false}) {
        SCOPED_TRACE(top);
        // Default arguments do not carry over to a call through a pointer, so each call of show
        // gives the text, the time and the index.
        auto show = top ? IngameNotifications::ShowNotification_Top : IngameNotifications::ShowNotification_Bottom;
        Node& banner = top ? *n->notificationTransform : *n->notificationTransform_Bottom;
        show("One", 1.25f, 1);
        show("Two", 1.25f, 1);
        // Half a second lies past the slide in of 0.25 s and before the stay ends at 1.5 s, so the
        // hide catches the banner at rest in view.
        backend->Advance(0.5);
        EXPECT_FLOAT_EQ(banner.AnchoredPosition().y, -17);
        top ? IngameNotifications::ForceHideTop() : IngameNotifications::ForceHideBottom();
        EXPECT_TRUE(
            (top ? IngameNotifications::notificationsQueue : IngameNotifications::notificationsQueue_Bottom).empty());
        // The forced hide has to finish within 0.12 s, less than half of the ordinary slide out of
        // 0.25 s.
        backend->Advance(0.12);
        EXPECT_FLOAT_EQ(banner.AnchoredPosition().y, 146);
        backend->Advance(3);
        EXPECT_FLOAT_EQ(banner.AnchoredPosition().y, 146) << "nothing further shows";
        // The same text as the notice thrown away above is accepted again, since the duplicate
        // rule looks only at what is still queued.
        show("Two", 1.25f, 1);
        backend->Advance(0.3);
        EXPECT_FLOAT_EQ(banner.AnchoredPosition().y, -17);
        EXPECT_EQ((top ? n->notificationText : n->notificationText_Bottom)->Text(), "Two");
        top ? IngameNotifications::ForceHideTop() : IngameNotifications::ForceHideBottom();
    }
}

}  // namespace
}  // namespace quibb
