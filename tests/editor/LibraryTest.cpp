// The local library: "Save.xml" written and read back across runs, the buttons in their row,
// load and delete by title, and a file that cannot be read.
#include "tests/editor/EditorFixture.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "editor/LevelButton.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "level/Md5.h"
#include "platform/Files.h"

namespace pb::test {
namespace {

// Drives the editor's library through its buttons and checks three places against each other: the
// static list storedLevels, the row of buttons, and the bytes on disk. Because storedLevels is
// static, it outlives a closed editor, so a test plays a restart by clearing it and opening the
// editor again, after which only the file can supply levels. Tests that care about the file alone
// skip the screen and call Encode, Decode, LoadLevels and SaveLevels directly. Tests of the row
// call OpenEditor and then ShowLibrary before they look at any button.
class LibraryTest : public EditorTest {
protected:
    // Neither lookup is checked before it is dereferenced, so the editor must be open and its list
    // object in place before this is called.
    LevelLoaderSaver& Library() {
        return *GameObject::Find(LevelButton::LOCAL_LIST)->GetComponent<LevelLoaderSaver>();
    }
    void ShowLibrary() {
        PressNamed("Levels Mode");
        engine.Frame();
    }
    // Skips empty entries, so the size is the number of live buttons. The pointers are borrowed
    // from the list, and a delete makes the row again, so tests ask for them anew after one.
    std::vector<GameObject*> Buttons() {
        std::vector<GameObject*> out;
        for (auto& b : Library().levelObjects)
            if (b) out.push_back(b.get());
        return out;
    }
    std::filesystem::path SaveFile() { return platform.files->DataPath(LevelLoaderSaver::FILE_NAME); }
};

TEST_F(LibraryTest, ASavedLevelIsListedAfterARestartAndLoadsBackUnchanged) {
    OpenEditor();
    PaintOneMoveLevel();
    Paint(SpotType::BlueBall, {{5, 1}, {5, 6}});
    // A copy, since the board is replaced by the reopened editor and is compared with this grid
    // again after loading.
    const LevelGrid painted = Level().data;
    PressNamed("Save Button");
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    ASSERT_EQ(LevelLoaderSaver::storedLevels.size(), 1u);
    const std::string title = LevelLoaderSaver::storedLevels[0].title;
    // A title is one letter or digit followed by the grid's number, so everything after the first
    // character must equal GetNumber.
    EXPECT_EQ(title.substr(1), std::to_string(LevelLoaderSaver::GetNumber(painted)));
    // The casts matter: isupper and isdigit are undefined for a negative char.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(title[0])) || std::isdigit(static_cast<unsigned char>(title[0])));

    // The next run: the file is all there is.
    LevelLoaderSaver::storedLevels.clear();
    OpenEditor();
    ShowLibrary();
    ASSERT_EQ(LevelLoaderSaver::storedLevels.size(), 1u);
    // A reference into the vector. It is good only until the list changes, so it is not used after
    // the second save below.
    const LevelInfo& stored = LevelLoaderSaver::storedLevels[0];
    EXPECT_EQ(stored.title, title);
    EXPECT_EQ(stored.data, painted);
    // The file holds no checksum, only a name and a grid, so this value has to be worked out again
    // from the grid when the file is read.
    EXPECT_EQ(stored.checksum, Md5::Md5Sum(LevelInfo::LevelToString(painted)));
    EXPECT_TRUE(Log::Contains("List Loaded!"));
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0]->name, title);
    EXPECT_EQ(Buttons()[0]->GetComponent<LevelButton>()->text->text, title);

    // The reopened editor starts on the default board, so the match after the tap can only come
    // from loading.
    EXPECT_EQ(Level().data, DefaultLevelGrid());
    Tap(Buttons()[0]);
    EXPECT_EQ(Level().data, painted);
    EXPECT_EQ(Level().moves, 0);
    // The line break falls after CURRENT for a level of the player's own; a built-in level has it
    // after the colon.
    EXPECT_EQ(GameObject::Find("Current Level")->GetComponent<Label>()->text, "CURRENT\nLEVEL: " + title);
    EXPECT_FALSE(Editor().IsTrying()) << "loading puts the level on the board to edit, not to try";

    // Painting the loaded level and saving it adds a new entry and leaves the loaded one.
    ShowLibrary();
    PressNamed("Tools Mode");
    Paint(SpotType::Goal, {{0, 0}});
    PressNamed("Save Button");
    ASSERT_EQ(LevelLoaderSaver::storedLevels.size(), 2u);
    EXPECT_EQ(LevelLoaderSaver::storedLevels[0].data, painted);
    // The goal tool rewrites the first digit of an empty cell and leaves the ball digit, so 110
    // becomes 310.
    EXPECT_EQ(LevelLoaderSaver::storedLevels[1].data[0][0], 310);
}

TEST_F(LibraryTest, AnEmptyBoardIsTitledByALetterOrDigitAndSeventy) {
    EXPECT_EQ(LevelLoaderSaver::GetNumber(DefaultLevelGrid()), 70);
    // The first character may differ from call to call, so 40 titles are drawn instead of one.
    for (int i = 0; i < 40; ++i) {
        std::string title = LevelLoaderSaver::GenerateTitle(DefaultLevelGrid());
        ASSERT_EQ(title.size(), 3u);
        EXPECT_EQ(title.substr(1), "70");
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(title[0])) || std::isdigit(static_cast<unsigned char>(title[0])))
            << title;
    }
}

TEST_F(LibraryTest, SavingTheSameBoardTwiceKeepsTwoEntriesAndDeletingRebuildsTheRow) {
    OpenEditor();
    ShowLibrary();
    EXPECT_TRUE(GameObject::Find("Empty")->ActiveSelf()) << "an empty library says how to fill it";
    // Each pass turns one more cell of the top row to 210, giving three different boards with one,
    // two and three such cells. Setting the third cell back to 110 afterwards gives the two-cell
    // board again.
    for (int i = 0; i < 3; ++i) {
        Level().data[0][i] = 210;
        PressNamed("Save Button");
    }
    Level().data[0][2] = 110;
    PressNamed("Save Button");  // the same board as the second entry
    ASSERT_EQ(LevelLoaderSaver::storedLevels.size(), 4u);
    EXPECT_EQ(LevelLoaderSaver::storedLevels[1].data, LevelLoaderSaver::storedLevels[3].data);
    // Taken before the delete, because later entries move down: titles[2] is expected at index 1
    // afterwards.
    std::vector<std::string> titles;
    for (auto& l : LevelLoaderSaver::storedLevels) titles.push_back(l.title);

    // The second entry goes, after the player says so; the row is made again from the rest.
    GameObject* second = Buttons()[1];
    Tap(second->FindChild("Delete"));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->question, "Delete \"" + titles[1] + "\" from your levels?");
    Press(2);  // keep it
    EXPECT_EQ(LevelLoaderSaver::storedLevels.size(), 4u);
    Tap(second->FindChild("Delete"));
    Press(1);
    engine.Frame();
    ASSERT_EQ(LevelLoaderSaver::storedLevels.size(), 3u);
    EXPECT_EQ(LevelLoaderSaver::storedLevels[0].title, titles[0]);
    EXPECT_EQ(LevelLoaderSaver::storedLevels[1].title, titles[2]);
    ASSERT_EQ(Buttons().size(), 3u);
    // Places are measured from the first button, 105 apart. The survivors must close up to 0, 105
    // and 210; had they kept their old places, they would stand at 0, 210 and 315.
    float start = Buttons()[0]->GetComponent<UIElement>()->anchoredPosition.x;
    EXPECT_FLOAT_EQ(Buttons()[1]->GetComponent<UIElement>()->anchoredPosition.x - start, 105);
    EXPECT_FLOAT_EQ(Buttons()[2]->GetComponent<UIElement>()->anchoredPosition.x - start, 210);
    // Read back from the file as the next run reads it.
    auto reread = LevelLoaderSaver::Decode(*platform.files->ReadData(LevelLoaderSaver::FILE_NAME));
    ASSERT_EQ(reread.size(), 3u);
    EXPECT_EQ(reread[1].title, titles[2]);

    // Titles that match nothing change nothing.
    Library().DeleteLevel("no such level");
    Library().LoadLevel("no such level");
    EXPECT_EQ(LevelLoaderSaver::storedLevels.size(), 3u);
}

TEST_F(LibraryTest, TheFileKeepsExactlyANameAndAGridPerLevel) {
    std::vector<LevelInfo> levels{LevelInfo("First", OneRowLevel(1, 1).data), LevelInfo("Second", DefaultLevelGrid())};
    levels[0].moves = 9;  // not stored
    std::string bytes = LevelLoaderSaver::Encode(levels);
    // Parsed with the JSON library instead of Decode, so a mistake made alike in Encode and Decode
    // cannot hide in a round trip.
    auto cbor = nlohmann::json::from_cbor(bytes);
    ASSERT_TRUE(cbor.is_array());
    ASSERT_EQ(cbor.size(), 2u);
    // An exact count, so adding a key to the stored entry fails here.
    EXPECT_EQ(cbor[0].size(), 2u);
    EXPECT_EQ(cbor[0]["name"], "First");
    EXPECT_EQ(cbor[0]["data"].size(), 8u);
    EXPECT_EQ(cbor[0]["data"][1].size(), 8u);
    auto back = LevelLoaderSaver::Decode(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].data, levels[0].data);
    EXPECT_EQ(back[0].moves, 0);
    EXPECT_EQ(back[1].title, "Second");
}

TEST_F(LibraryTest, AFileThatCannotBeReadIsKeptAsideAndTheLibraryStartsEmpty) {
    // The cases fail at different depths: the bytes, the outer shape, one entry, and the end of
    // the data. The last keeps 30 bytes, too few for a grid of 64 codes.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not CBOR", "this is no library\n"},
        {"CBOR but no list", LevelLoaderSaver::Encode({}).substr(0, 0) + std::string("\xa1\x61x\x01", 4)},
        {"an entry without a grid", [] {
             // The nested braces make a list of one object whose only key is the name, so the
             // missing grid is its one flaw.
             auto list = nlohmann::ordered_json::array({{{"name", "A70"}}});
             auto bytes = nlohmann::ordered_json::to_cbor(list);
             return std::string(bytes.begin(), bytes.end());
         }()},
        {"cut short", LevelLoaderSaver::Encode({LevelInfo("A70", DefaultLevelGrid())}).substr(0, 30)},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // Clears the save file and the copies set aside by the previous case, since both names
        // begin with Save.xml. Otherwise the second case would count two copies.
        for (auto& entry : std::filesystem::directory_iterator(platform.files->DataFolder()))
            if (entry.path().filename().string().rfind("Save.xml", 0) == 0) std::filesystem::remove(entry.path(), ec);
        ASSERT_TRUE(platform.files->WriteData(LevelLoaderSaver::FILE_NAME, c.bytes));
        Log::Clear();
        auto loaded = LevelLoaderSaver::LoadLevels();
        // A damaged file gives a list that is present but empty, not a missing one. The assertion
        // also guards the dereference that follows.
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_TRUE(loaded->empty()) << c.name;
        // The file is moved, not copied, so a later save cannot write over the damaged data.
        EXPECT_FALSE(std::filesystem::exists(SaveFile())) << c.name;
        int errors = 0, aside = 0;
        for (auto& line : Log::Lines()) errors += line.error;
        for (auto& entry : std::filesystem::directory_iterator(platform.files->DataFolder()))
            aside += entry.path().filename().string().rfind("Save.xml.damaged-", 0) == 0;
        EXPECT_EQ(errors, 1) << c.name;
        EXPECT_EQ(aside, 1) << c.name;
        EXPECT_TRUE(Log::Contains("Save.xml could not be read")) << c.name;
    }
    // The next save starts a fresh library in the file's place.
    OpenEditor();
    PressNamed("Save Button");
    auto reread = LevelLoaderSaver::Decode(*platform.files->ReadData(LevelLoaderSaver::FILE_NAME));
    EXPECT_EQ(reread.size(), 1u);
}

// The save has to bring in the levels on disk before it adds its own. If it wrote only what is in
// memory, the file would shrink to one entry and K1 would be lost.
TEST_F(LibraryTest, ASaveBeforeTheLibraryWasShownKeepsTheLevelsAlreadyThere) {
    LevelLoaderSaver::storedLevels = {LevelInfo("K1", DefaultLevelGrid())};
    ASSERT_TRUE(LevelLoaderSaver::SaveLevels());
    LevelLoaderSaver::storedLevels.clear();
    OpenEditor();
    PressNamed("Save Button");
    auto reread = LevelLoaderSaver::Decode(*platform.files->ReadData(LevelLoaderSaver::FILE_NAME));
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0].title, "K1");
    // Showing the row must not add the file's entries to those the save already brought in, or
    // there would be more than two buttons.
    ShowLibrary();
    EXPECT_EQ(Buttons().size(), 2u) << "each entry shows once";
}

TEST_F(LibraryTest, TheBuiltInRowPutsACatalogueLevelOnTheBoard) {
    OpenEditor();
    ShowLibrary();
    PressNamed("Tab BUILT-IN");
    engine.Frame();
    GameObject* third = nullptr;
    // Objects marked for destruction are still in the engine's list, so they are passed over.
    // Asking for a LevelButton rules out other objects that share the title as their name.
    for (auto& o : engine.Objects())
        if (!o->IsMarkedForDestruction() && o->name == World::Levels()[2].title && o->GetComponent<LevelButton>()) third = o.get();
    ASSERT_TRUE(third);
    // The number in front counts from one, so index 2 reads 3.
    EXPECT_EQ(third->GetComponent<LevelButton>()->text->text, "3-" + World::Levels()[2].title);
    Tap(third);
    EXPECT_EQ(Level().data, World::Levels()[2].data);
    EXPECT_EQ(GameObject::Find("Current Level")->GetComponent<Label>()->text,
              "CURRENT LEVEL:\n" + World::Levels()[2].message);
}

TEST_F(LibraryTest, ShareCopiesTheTextFormAndPasteLoadsOneOrSaysWhyNot) {
    OpenEditor();
    PaintOneMoveLevel();
    const LevelGrid painted = Level().data;
    PressNamed("Share Button");
    ASSERT_TRUE(platform.clipboard.text);
    EXPECT_EQ(*platform.clipboard.text, LevelInfo::LevelToString(painted));

    // Any spacing of 64 numbers pastes; the board shows it to edit.
    std::string text;
    for (const auto& row : OneRowLevel(5, 1).data)
        for (int code : row) text += std::to_string(code) + " ";
    platform.clipboard.text = text;
    PressNamed("Paste Button");
    EXPECT_EQ(Level().data, OneRowLevel(5, 1).data);
    EXPECT_EQ(Level().title, "Pasted level");
    EXPECT_FALSE(Shown());

    // Text that is not a level: a dialog, and the board stays as it was.
    for (std::string bad : {std::string("hello"), std::string("1 2 3"), text + "", std::string()}) {
        if (bad == text) bad.replace(0, 3, "x10");
        platform.clipboard.text = bad;
        PressNamed("Paste Button");
        ASSERT_TRUE(Shown()) << "\"" << bad << "\"";
        EXPECT_EQ(Level().data, OneRowLevel(5, 1).data);
        // Closes the dialog, so the one found in the next round belongs to the next text.
        Press(1);
        EXPECT_FALSE(Shown());
    }
}

}  // namespace
}  // namespace pb::test
