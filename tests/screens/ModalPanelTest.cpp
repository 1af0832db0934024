// The question dialog: exactly the described parts, each button's own sound, the loading lock,
// the icon and the try-editor button, and the animation in.
#include "tests/screens/ScreenFixture.h"

#include "engine/AudioSource.h"
#include "layout/GameEvent.h"
#include "screens/BackButton.h"
#include "screens/InputField.h"
#include "screens/ModalPanel.h"
#include "services/UISounds.h"
#include "tests/support/CanvasTap.h"

namespace pb::test {
namespace {

// Returns the object, not its UIElement, so a call can go straight on to AddComponent; code that
// needs the element, such as to switch raycastTarget off, fetches it back.
GameObject* Element(const std::string& name, GameObject* parent, Vec2 size, Vec2 at) {
    auto* o = GameObject::Create(name, parent);
    auto* e = o->AddComponent<UIElement>();
    e->size = size;
    e->anchoredPosition = at;
    return o;
}

class ModalPanelTest : public ScreenTest {
protected:
    // Builds by hand the object tree the panel expects. The base SetUp has to run first: it
    // registers "Other", which Open then loads.
    void SetUp() override {
        ScreenTest::SetUp();
        Open("Other");
        auto* sounds = GameObject::Create("UI Sounds");
        sounds->AddComponent<AudioSource>();
        sounds->AddComponent<UISounds>();

        auto* root = GameObject::Create("Modal Panel");
        root->AddComponent<Canvas>();
        panel = root->AddComponent<ModalPanel>();
        auto* dim = Element("Modal Panel Object", root, {640, 960}, {});
        dim->AddComponent<SpriteRenderer>("Panel-Dark", Vec2{640, 960});
        panel->modalPanelObject = dim;
        panel->question = Element("Question", dim, {500, 100}, {0, 100})->AddComponent<Label>();
        panel->iconImage = Element("Icon", dim, {72, 72}, {0, 220})->AddComponent<SpriteRenderer>();
        // Pointers to the panel's own members, so one loop can build three alike buttons and still
        // fill button1 to button3 and their labels.
        Button** buttons[] = {&panel->button1, &panel->button2, &panel->button3};
        Label** texts[] = {&panel->button1Text, &panel->button2Text, &panel->button3Text};
        for (int i = 0; i < 3; ++i) {
            // (i - 1) * 200 puts the centres at x = -200, 0 and 200. At 180 wide, neighbours keep
            // a gap of 20, so a tap on one centre cannot reach another button.
            auto* b = Element("Button " + std::to_string(i + 1), dim, {180, 70}, {(i - 1) * 200.f, -100});
            b->AddComponent<SpriteRenderer>("Button", Vec2{180, 70});
            *buttons[i] = b->AddComponent<Button>();
            // A button's own picture takes the taps, not the label or spinner on it.
            auto* text = Element("Text", b, {160, 60}, {});
            text->GetComponent<UIElement>()->raycastTarget = false;
            *texts[i] = text->AddComponent<Label>();
            // The name matters: the loading test finds this object with FindChild("Loading
            // Indicator").
            auto* spinner = Element("Loading Indicator", b, {40, 40}, {});
            spinner->GetComponent<UIElement>()->raycastTarget = false;
            spinner->AddComponent<SpriteRenderer>("Ring", Vec2{40, 40});
        }
        panel->tryLevelEditorButton = Element("Try Editor", dim, {200, 60}, {0, -250});
        panel->tryLevelEditorButton->AddComponent<SpriteRenderer>("Button", Vec2{200, 60});
        auto* input = Element("Input", dim, {400, 60}, {0, 0});
        input->AddComponent<SpriteRenderer>("Button", Vec2{400, 60});
        panel->input = input->AddComponent<InputField>();
        auto* hint = Element("Placeholder", input, {380, 50}, {});
        hint->GetComponent<UIElement>()->raycastTarget = false;
        panel->inputPlaceholder = hint->AddComponent<Label>();
        // Panel and field share one label: the panel writes the hint into it, and the field hides
        // it once something is typed.
        panel->input->placeholder = panel->inputPlaceholder;
        // Switched off before the first frame runs, so each test begins with a closed dialog that
        // NewChoice has to open.
        dim->SetActive(false);
        engine.Frame();
    }
    void Tap(Button* button) { Tap(button->gameObject()); }
    // Taps the canvas at the object's centre instead of calling the button, so hit testing takes
    // part. The tests run 60 frames or more after NewChoice before they tap, to let the dialog
    // finish animating in.
    void Tap(GameObject* o) { test::TapCanvas(platform, engine, o->Position().xy()); }
    // Sets only title, action and sound. A test that needs useLoading or opacity sets it on the
    // returned value before putting it into the details.
    static EventButtonDetails Answer(const std::string& title, std::function<void()> action, SFX sound = SFX::Click) {
        EventButtonDetails b;
        b.buttonTitle = title;
        b.action = std::move(action);
        b.sound = sound;
        return b;
    }
    ModalPanel* panel = nullptr;
};

TEST_F(ModalPanelTest, ShowsOnlyTheDescribedButtons) {
    ModalPanelDetails details;
    details.question = "Are you sure?";
    // Only the middle slot is described. It stays button2 and is not moved up to the first slot,
    // so a caller's choice of slot decides where the button appears.
    details.button2Details = Answer("Only", [] {});
    panel->NewChoice(details);
    engine.RunFrames(60);
    EXPECT_FALSE(panel->button1->gameObject()->ActiveSelf());
    EXPECT_TRUE(panel->button2->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel->button3->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->button2Text->text, "Only");
    // Looks at what was drawn, not just at the label's field. ASSERT stops the test here if
    // nothing was, since the next line dereferences the result.
    ASSERT_TRUE(platform.renderer.TextOf("Question"));
    EXPECT_EQ(platform.renderer.TextOf("Question")->text, "Are you sure?");
    EXPECT_FALSE(panel->input->gameObject()->ActiveSelf());
}

TEST_F(ModalPanelTest, EachButtonRunsItsActionThenPlaysItsOwnSound) {
    std::vector<std::string> heard;
    ModalPanelDetails details;
    details.question = "Leave?";
    details.button1Details = Answer("Yes", [&] { heard.push_back("yes"); });
    // The first answer keeps Answer's default, SFX::Click, heard as the clip "click"; this one
    // asks for SFX::Back, heard as "back".
    details.button2Details = Answer("Cancel", [&] { heard.push_back("cancel"); }, SFX::Back);
    panel->NewChoice(details);
    engine.RunFrames(60);
    Tap(panel->button1);
    // Without useLoading a press locks nothing, so the second button still answers after the
    // first.
    Tap(panel->button2);
    // The outer parentheses keep the comma between the braces from splitting the macro's
    // arguments; a list of one element needs none.
    EXPECT_EQ(heard, (std::vector<std::string>{"yes", "cancel"}));
    ASSERT_EQ(platform.audio.played.size(), 2u);
    EXPECT_EQ(platform.audio.played[0].clip, "click");
    EXPECT_EQ(platform.audio.played[1].clip, "back");
}

TEST_F(ModalPanelTest, EmptyQuestionHidesTheLineButKeepsTheButtons) {
    ModalPanelDetails details;
    details.question = "";
    details.button1Details = Answer("OK", [] {});
    panel->NewChoice(details);
    engine.RunFrames(60);
    // An empty string switches the whole label object off, so nothing named "Question" reaches the
    // renderer.
    EXPECT_FALSE(panel->question->gameObject()->ActiveSelf());
    EXPECT_FALSE(platform.renderer.TextOf("Question"));
    EXPECT_TRUE(platform.renderer.SpriteOf("Button 1"));
}

TEST_F(ModalPanelTest, IconShowsTheTryEditorButtonUntilADialogWithoutOne) {
    ModalPanelDetails details;
    details.iconImage = "Gem";
    details.button1Details = Answer("OK", [] {});
    panel->NewChoice(details);
    // A single frame catches the icon near the start of its animation; the 60 that follow let it
    // settle at scale 1.
    engine.Frame();
    EXPECT_GT(panel->iconImage->gameObject()->localScale.x, 3.f);  // grows in from four times its size
    engine.RunFrames(60);
    EXPECT_TRUE(panel->tryLevelEditorButton->ActiveSelf());
    ASSERT_TRUE(platform.renderer.SpriteOf("Icon"));
    EXPECT_EQ(platform.renderer.SpriteOf("Icon")->sprite, "Gem");
    EXPECT_FLOAT_EQ(panel->iconImage->gameObject()->localScale.x, 1);

    // Everything else in the details stays the same, so the missing icon alone accounts for the
    // try-editor button going away.
    details.iconImage.clear();
    panel->NewChoice(details);
    engine.Frame();
    EXPECT_FALSE(panel->tryLevelEditorButton->ActiveSelf());
    EXPECT_FALSE(panel->iconImage->gameObject()->ActiveSelf());
}

TEST_F(ModalPanelTest, LoadingButtonLocksEveryButtonUntilTheNextChoice) {
    int presses = 0;
    ModalPanelDetails details;
    auto publish = Answer("Publish", [&] { ++presses; });
    // Only this answer asks for loading, yet pressing it must also lock "Cancel", which does not.
    publish.useLoading = true;
    details.button1Details = publish;
    details.button2Details = Answer("Cancel", [&] { ++presses; });
    panel->NewChoice(details);
    engine.RunFrames(60);
    Tap(panel->button1);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(panel->button1->gameObject()->FindChild("Loading Indicator")->ActiveSelf());
    EXPECT_FALSE(panel->button1Text->gameObject()->ActiveSelf());
    // Both taps have to be swallowed: presses stays at 1, whether the tap is on the loading button
    // or on its neighbour.
    Tap(panel->button1);
    Tap(panel->button2);
    EXPECT_EQ(presses, 1);

    // The same details again, useLoading included. The spinner is off and "Cancel" answers, so the
    // lock comes from a press and ends with the next NewChoice.
    panel->NewChoice(details);
    engine.RunFrames(60);
    EXPECT_FALSE(panel->button1->gameObject()->FindChild("Loading Indicator")->ActiveSelf());
    Tap(panel->button2);
    EXPECT_EQ(presses, 2);
}

// The exit question knows nothing of the game controller: "Yes" raises the leave event and
// "Cancel", or a second back press, the resume event.
TEST_F(ModalPanelTest, ExitQuestionLeavesOnYesAndResumesOnCancel) {
    std::vector<std::string> raised;
    GameEvent resume, leave;
    resume.RegisterListener({nullptr, "resume", [&] { raised.push_back("resume"); }});
    leave.RegisterListener({nullptr, "leave", [&] { raised.push_back("leave"); }});
    auto* question = GameObject::Create("Exit Question")->AddComponent<BackButton>();
    question->resumeEvent = &resume;
    question->leaveEvent = &leave;

    // The first press opens the question and raises nothing; the second closes it and raises
    // "resume".
    PressBack();
    ASSERT_TRUE(panel->shown());
    EXPECT_EQ(panel->shown()->question, "Are you sure you want to exit?");
    EXPECT_TRUE(raised.empty());
    PressBack();
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(raised, std::vector<std::string>{"resume"});

    // Opens the question directly this time, without the key, so that its buttons can be tapped.
    question->Back();
    engine.RunFrames(60);
    Tap(panel->button2);  // "Cancel"
    EXPECT_EQ(raised, (std::vector<std::string>{"resume", "resume"}));
    // The answer also clears popupShown, and the next Back() asks the question afresh.
    EXPECT_FALSE(question->popupShown);

    question->Back();
    engine.RunFrames(60);
    Tap(panel->button1);  // "Yes"
    EXPECT_EQ(raised, (std::vector<std::string>{"resume", "resume", "leave"}));
}

TEST_F(ModalPanelTest, AnimatesInFromTransparentAndTheInputHearsTyping) {
    std::string typed;
    ModalPanelDetails details;
    details.question = "Name your level";
    details.fadeSpeed = 0.25f;
    auto ok = Answer("OK", [] {});
    // The alpha the button settles at: 0.5 at the end of the test, where the question text reaches
    // 1.
    ok.opacity = 0.5f;
    details.button1Details = ok;
    details.inputDetails = EventInputDetails{"Level title", [&](const std::string& t) { typed = t; }, 1};
    panel->NewChoice(details);
    engine.Frame();
    auto* dim = panel->modalPanelObject->GetComponent<SpriteRenderer>();
    // The dimming picture fades to 0.8, not to 1, so after one frame it must still be below that.
    EXPECT_LT(dim->color.a, 0.8f);
    EXPECT_LT(panel->question->gameObject()->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(panel->button1->GetComponent<SpriteRenderer>()->color.a, 0);  // waits 0.5 s
    // Long enough to outlast the button's wait and its fade, so the checks below see final values.
    engine.RunFrames(70);
    EXPECT_NEAR(dim->color.a, 0.8f, 1e-3);
    EXPECT_NEAR(panel->question->color.a, 1, 1e-3);
    EXPECT_NEAR(panel->button1->GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-3);
    EXPECT_EQ(panel->inputPlaceholder->text, "Level title");

    // The tap is what turns the platform's text input on. Type then plays the keyboard, and the
    // next frame hands the whole text to the callback.
    Tap(panel->input->gameObject());
    EXPECT_TRUE(platform.input.textInput);
    platform.input.Type("Spiral");
    engine.Frame();
    EXPECT_EQ(typed, "Spiral");
    EXPECT_FALSE(panel->inputPlaceholder->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace pb::test
