// "07 Level Editor New" (and the earlier flow's "07 Level Editor", the same editor): the board
// of 64 painted cells where the trial board is built, the palette of tools with the chosen
// tool's name and help, the library of saved, built-in and community levels, share and paste
// in the top bar; while a level is tried, the board is played and the bar below offers editing
// again, undo and restart. The completion dialog publishes a cleared level.
#include <string>

#include "app/CommonLayout.h"
#include "app/FitCamera.h"
#include "app/Screens.h"
#include "assets/SpriteNames.h"
#include "board/LevelBuilder.h"
#include "editor/ClearLevelEditorModal.h"
#include "editor/CloudDataFetcher.h"
#include "editor/GoogleSpreadsheetDataFetcher.h"
#include "editor/LevelButton.h"
#include "editor/LevelEditor.h"
#include "editor/LevelLoaderSaver.h"
#include "editor/LevelSpot.h"
#include "editor/LevelTool.h"
#include "editor/SharedIntText.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "layout/GameEvent.h"
#include "play/GameController.h"
#include "play/GameplayPieces.h"
#include "screens/ScreenManager.h"

namespace pb {

namespace {

using namespace layout;

// The painted board lies exactly where the trial board is built: the builder puts cell [0, 0]
// at (-280, 320) on the editor's screens, so the board's middle is 40 above the screen's.
constexpr Vec3 BOARD_CENTRE{0, 40, 2};
constexpr float BLOCKER_DEPTH = 1;  // between the trial board (0 and nearer) and the painted cells
// Centre of the row of tools in world units. The tiles are 58 high, so they cover -347 to -289,
// just above the tool's name and help.
constexpr float PALETTE_Y = -318;
// Ten tools at this spacing take 640 units, the full design width, so an eleventh tool would need
// a smaller spacing.
constexpr float TOOL_SPACING = 64;
constexpr Vec2 TOOL_SIZE{58, 58};
// The rows are 90 high, so they cover -407 to -317. That is the same band as the palette's tiles
// and the tool's name and help, which is why the tool pieces and the library pieces are kept in
// separate lists on the editor.
constexpr float LOWER_ROW_Y = -362;  // the library's row of levels
constexpr float BOTTOM_BAR_Y = 40;   // above the bottom edge

// The event is a function-local static: it is made on first use and lives until the program ends,
// so its address can be kept by buttons and components without a Ref. It also keeps its listeners
// when the screen is left, so Layout has to empty it before registering again. The two events
// below work the same way.
GameEvent& BuildEvent() {
    static GameEvent event("Build Level");
    return event;
}
GameEvent& LevelPublished() {
    static GameEvent event("Level Published");
    return event;
}
GameEvent& LevelExists() {
    static GameEvent event("Level Exists");
    return event;
}

// Makes a picture as a world object with a SpriteRenderer, not as an interface element, and places
// it relative to its parent. A larger z is farther away, so the z passed in decides what covers
// what. The renderer is returned so that the caller can tint it or hand it to a component.
SpriteRenderer* WorldPicture(const std::string& name, GameObject* parent, const char* sprite, Vec2 size, Vec3 at) {
    auto* o = GameObject::Create(name, parent);
    o->localPosition = at;
    return o->AddComponent<SpriteRenderer>(sprite, size);
}

// The button gets an empty caption and the icon becomes a child picture. Its side is 55% of the
// button's shorter side, so an 80 x 80 button has a 44 unit icon and a 118 x 58 one an icon of
// about 32, which keeps it square on wide buttons.
Button* IconButton(const std::string& name, GameObject* parent, const char* background, const char* icon, Vec2 size, Vec2 at,
                   std::function<void()> action, SFX sound = SFX::Click) {
    auto* button = AddButton(name, parent, "", background, size, at, std::move(action), sound);
    float side = std::min(size.x, size.y) * 0.55f;
    Picture(Element("Icon", button->gameObject(), {side, side}, {0, 3}), icon, {side, side});
    return button;
}

// A wide button with an icon before its title.
Button* TitledButton(const std::string& name, GameObject* parent, const std::string& title, const char* background,
                     const char* icon, Vec2 size, Vec2 at, std::function<void()> action, SFX sound = SFX::Click) {
    // The icon's centre lies 34 units in from the left edge and the title is centred in the
    // remaining width. For a button 170 wide the icon is centred at -51 and the title's box is 110
    // wide around 18, from -37 to 73.
    auto* button = AddButton(name, parent, "", background, size, at, std::move(action), sound);
    GameObject* o = button->gameObject();
    Picture(Element("Icon", o, {34, 34}, {-size.x / 2 + 34, 3}), icon, {34, 34});
    Text(Element("Title", o, {size.x - 60, size.y}, {18, 2}), title, 28);
    return button;
}

// --- the painted board ---------------------------------------------------------------------

void AddBoard(LevelEditor* editor) {
    // Everything painted hangs under this one object at z 2, so the backdrop ends up at z 3 and
    // even the nearest picture of a cell stays behind the blocker at z 1.
    auto* board = GameObject::Create("Editing Board");
    board->localPosition = BOARD_CENTRE;
    WorldPicture("Board Backdrop", board, sprites::PANEL_DARK, {660, 660}, {0, 0, 1});

    // The symbol a painted red or blue ball shows, copied into every cell.
    GameObject* marker = GameObject::CreateTemplate("Ball ID Marker");
    // Made once as a template; all the cells hold the same pointer, so a change to it here reaches
    // every cell.
    marker->AddComponent<SpriteRenderer>(sprites::BALL_SHAPE_CIRCLE, Vec2{32, 32});

    // Row 0 is the top row and y falls as the row grows. Cell [0, 0] is at (-280, 280) inside the
    // board, and with the board's own 40 units that gives the world position (-280, 320), where
    // the builder puts its first cell. Moving one without the other would shift the trial board
    // off the painted one.
    for (int row = 0; row < LEVEL_ROWS; ++row) {
        for (int column = 0; column < LEVEL_COLUMNS; ++column) {
            auto* cell = GameObject::Create("Level Spot", board);
            cell->tag = LevelSpot::TAG;
            cell->localPosition = {-280.f + LevelSpot::SPACING * column, 280.f - LevelSpot::SPACING * row, 0};
            // The collider is a full spacing wide and high, larger than a gap-sized margin would
            // need, so neighbouring cells meet edge to edge and a stroke finds no dead strip
            // between them.
            cell->AddComponent<BoxCollider>()->size = {LevelSpot::SPACING, LevelSpot::SPACING};
            auto* tile = cell->AddComponent<SpriteRenderer>(sprites::GRID_SSSS, Vec2{76, 76});
            // Depths add up through the parents: the floor is 0.1 in front of the tile, the arrow,
            // being the floor's child, 0.2, and the ball 0.3. So a ball covers the arrow, and the
            // arrow covers the floor.
            auto* floor = WorldPicture("Floor", cell, LevelSpot::EMPTY, {76, 76}, {0, 0, -0.1f});
            WorldPicture("Arrow", floor->gameObject(), sprites::ARROW, {46, 46}, {0, 0, -0.1f});
            WorldPicture("Level Ball", cell, LevelSpot::EMPTY, {68, 68}, {0, 0, -0.3f});
            auto* spot = cell->AddComponent<LevelSpot>();
            spot->tile = tile;
            spot->ballIDMarkerResource = marker;
        }
    }
    // Only the board's root is listed; the cells and the backdrop are its children and follow its
    // active state.
    editor->editingPieces.push_back(board);
}

// --- the palette -----------------------------------------------------------------------------

struct PaletteEntry {
    // Besides identifying the tool, the code decides which extras AddPalette adds: an arrow on the
    // two arrow tools, a symbol on the red and blue balls.
    SpotType code;
    const char* name;
    const char* help;
    const char* picture;  // the arrow tools' own picture; the others take theirs by code
};

// The order here is the order on screen, from left to right. AddPalette's centring assumes ten
// entries, so adding or removing one means changing the 4.5 there as well.
constexpr PaletteEntry TOOLS[] = {
    {SpotType::NoHole, "Empty space", "Clears the cell: no floor and no ball", nullptr},
    {SpotType::Hole, "Cell", "Floor a ball can stand on and roll across", nullptr},
    {SpotType::Goal, "Goal", "Fill every goal with a white, red or blue ball to win", nullptr},
    {SpotType::DirectionalHole, "Arrow", "Pushes an arriving ball on. Tap the tool again to turn it", sprites::DASH_HOLE_EMPTY},
    {SpotType::RotateableDashHole, "Turning arrow", "The player turns it with a tap. Tap the tool to set where it starts",
     sprites::DASH_HOLE_EMPTY_ROTATEABLE},
    {SpotType::NoBall, "No ball", "Takes the ball off a cell and keeps the floor", nullptr},
    {SpotType::WhiteBall, "White ball", "The player drags it; it pushes the balls ahead of it", nullptr},
    {SpotType::BlackBall, "Black ball", "Cannot be dragged, only pushed. It does not count on a goal", nullptr},
    {SpotType::RedBall, "Red ball", "Its twin moves the other way. Tap the tool again for another pair", nullptr},
    {SpotType::BlueBall, "Blue ball", "Its twin moves the same way. Tap the tool again for another pair", nullptr},
};

// The cell tool starts selected, so a stroke always paints with a tool in hand (and the
// editor's fallback identifier is never needed on this screen).
void AddPalette(LevelEditor* editor, Label* name, Label* help) {
    // The palette is made of world objects with colliders, like the painted cells and at their
    // depth, and not of canvas buttons. The active blocker therefore lies in front of it too.
    auto* palette = GameObject::Create("Palette");
    palette->localPosition = {0, PALETTE_Y, 2};
    int i = 0;
    for (const PaletteEntry& entry : TOOLS) {
        auto* o = GameObject::Create("Tool", palette);
        o->tag = LevelTool::TAG;
        // 4.5 is the middle of the indices 0 to 9. The first tool lands at 64 * -4.5 = -288 and
        // the last at 288, and with colliders 64 wide the row reaches exactly from -320 to 320.
        o->localPosition = {TOOL_SPACING * (float(i++) - 4.5f), 0, 0};
        o->AddComponent<BoxCollider>()->size = {TOOL_SPACING, TOOL_SPACING};
        // The marker is 68 units square and lies behind the 58 unit tile, so all that can be seen
        // of it is a gold rim 5 units wide.
        auto* marker = WorldPicture("Marker", o, sprites::BUTTON, TOOL_SIZE + Vec2{10, 10}, {0, 0, 0.2f});
        marker->color = GOLD;
        WorldPicture("Tile", o, sprites::BUTTON, TOOL_SIZE, {0, 0, 0.1f})->color = Color::Hex(0xe8eefc);
        // An entry without a picture starts with the plain oval; the renderer is given to the tool
        // below, which puts in the sprite for its code.
        auto* picture = WorldPicture("Picture", o, entry.picture ? entry.picture : sprites::OVAL, TOOL_SIZE - Vec2{6, 6}, {});
        auto* tool = o->AddComponent<LevelTool>();
        tool->tool = entry.code;
        tool->toolName = entry.name;
        tool->description = entry.help;
        tool->sprite = picture;
        tool->marker = marker->gameObject();
        // All the tools get the same two labels, so the text of the tool chosen last replaces the
        // one before it.
        tool->toolNameTextMesh = name;
        tool->toolDescriptionTextMesh = help;
        // Both arrow tools get the same arrow sprite on top of their picture; the green tint marks
        // the one the player can turn.
        if (entry.code == SpotType::DirectionalHole || entry.code == SpotType::RotateableDashHole) {
            auto* arrow = WorldPicture("Arrow", o, sprites::ARROW, {30, 30}, {0, 0, -0.1f});
            if (entry.code == SpotType::RotateableDashHole) arrow->color = Color::Hex(0x3ddc84);
        }
        // Only the two paired balls have a symbol to show. On the other tools ballID is not
        // assigned here, so code that uses it must first know which kind of tool it has.
        if (entry.code == SpotType::RedBall || entry.code == SpotType::BlueBall)
            tool->ballID = WorldPicture("Symbol", o, sprites::BALL_SHAPE_CIRCLE, {22, 22}, {0, 0, -0.1f});
        // The starting tool is the entry whose code equals the editor's paint value. That value
        // must be set before this loop runs, and it must occur in TOOLS, otherwise no tool is
        // selected here.
        if (entry.code == editor->paint) editor->levelTool = tool;
    }
    editor->toolPieces.push_back(palette);
}

// --- the library ---------------------------------------------------------------------------

// One level button: a light tile with the level's board in little and its title, and a delete
// mark on the local ones.
GameObject* LevelButtonTemplate() {
    // The result is a template shared by the three rows. It holds no level of its own: the caption
    // starts empty, and the preview is just a dark square for the board's picture.
    const Vec2 size{100, 90};
    GameObject* o = GameObject::CreateTemplate("Level Button");
    auto* e = o->AddComponent<UIElement>();
    e->size = size;
    // The content starts at the row's left edge, so half a spacing plus 8 units puts the first
    // button inside that edge instead of centred on it.
    e->anchoredPosition = {LevelList::BUTTON_SPACING / 2 + 8, 0};
    e->raycastTarget = true;
    o->AddComponent<SpriteRenderer>(sprites::BUTTON, size)->color = Color::Hex(0xe8eefc);
    o->AddComponent<Button>();
    auto* preview = GameObject::Create("Preview", o);
    auto* pe = preview->AddComponent<UIElement>();
    pe->size = {64, 64};
    pe->anchoredPosition = {0, 8};
    // The preview and the caption let pointer hits through, so a tap anywhere on them reaches the
    // tile's own button.
    pe->raycastTarget = false;
    preview->AddComponent<SpriteRenderer>(sprites::BUTTON, Vec2{70, 70})->color = Color::Hex(0x23336b);
    auto* caption = GameObject::Create("Caption", o);
    auto* ce = caption->AddComponent<UIElement>();
    ce->size = {94, 18};
    ce->anchoredPosition = {0, -34};
    ce->raycastTarget = false;
    auto* label = caption->AddComponent<Label>("", 13);
    label->color = INK;
    auto* button = o->AddComponent<LevelButton>();
    button->text = label;
    button->captionLength = 12;  // what the tile's width holds at this size
    auto* mark = GameObject::Create("Delete", o);
    auto* me = mark->AddComponent<UIElement>();
    me->size = {34, 34};
    // The mark sits over the top right corner, which is at (50, 45) from the tile's centre. Its
    // hit area runs from 26 to 60 across and from 21 to 55 up, partly outside the tile, and it has
    // a Button of its own so that deleting and choosing are separate taps.
    me->anchoredPosition = {43, 38};
    me->raycastTarget = true;
    mark->AddComponent<SpriteRenderer>(sprites::BUTTON_DELETE, Vec2{30, 30});
    mark->AddComponent<Button>();
    return o;
}

// One builder for the three kinds of list. The list types need no common base for this, but each
// must have the fields assigned below. The list is a component of the row itself, so its
// gameObject() is the row that the tabs switch on and off.
template <class List>
List* AddRow(GameObject* panel, const char* objectName, const char* emptyMessage, LevelEditor* editor, Label* current,
             const GameObject* buttonTemplate) {
    auto* row = Element(objectName, panel, {640, 90}, {0, LOWER_ROW_Y}, {0.5f, 0.5f}, true);
    // The content begins with no width at x -320, the left edge of the 640 wide row, and the
    // buttons are laid out to the right from there.
    auto* content = Element("Content", row, {0, 90}, {-320, 0});
    auto* area = row->AddComponent<ScrollArea>();
    area->content = content;
    // The message is a child of the row and not of the content, so it stays centred and does not
    // scroll.
    auto* empty = Text(Element("Empty", row, {560, 40}, {}), emptyMessage, 20, SOFT);
    auto* list = row->AddComponent<List>();
    list->levelSelectionTemplate = buttonTemplate;
    list->parent = content;
    list->scrollableArea = area;
    list->currentSelectedLevel = current;
    list->editor = editor;
    list->emptyText = empty;
    return list;
}

// What the rest of the layout needs from the library: the saver is what the Save button in the
// editing bar calls.
struct Library {
    GameObject* panel = nullptr;
    LevelLoaderSaver* saver = nullptr;
};

// Builds the three rows on top of each other in one place, gives them to the builder, and adds the
// tabs that switch between them. It has to run before the editing bar is made, which needs the
// saver.
Library AddLibrary(GameObject* canvas, LevelEditor* editor, LevelBuilder* builder, Label* current) {
    Library library;
    auto* panel = Element("Library Panel", canvas, {640, 200}, {});
    library.panel = panel;
    const GameObject* buttonTemplate = LevelButtonTemplate();
    library.saver = AddRow<LevelLoaderSaver>(panel, LevelButton::LOCAL_LIST,
                                             "Nothing saved yet: Save keeps the board here", editor, current, buttonTemplate);
    // The built-in and the community row carry the same object name, so the name only separates
    // local from online levels. To tell these two apart, use the pointers.
    auto* catalogue = AddRow<GoogleSpreadsheetDataFetcher>(panel, LevelButton::ONLINE_LIST, "No built-in levels",
                                                           editor, current, buttonTemplate);
    auto* cloud = AddRow<CloudDataFetcher>(panel, LevelButton::ONLINE_LIST, CloudDataFetcher::LOADING, editor, current,
                                           buttonTemplate);
    builder->storage = library.saver->gameObject();
    builder->databaseObj = catalogue->gameObject();
    builder->cloud = cloud->gameObject();

    // Three tabs over the rows; one row is shown at a time.
    struct Tab {
        const char* title;
        // A pointer to the builder's method, so that one handler can serve all three tabs.
        void (LevelBuilder::*show)();
        GameObject* row;
    } tabs[] = {
        {"MY LEVELS", &LevelBuilder::Storage, library.saver->gameObject()},
        {"BUILT-IN", &LevelBuilder::Database, catalogue->gameObject()},
        {"COMMUNITY", &LevelBuilder::Cloud, cloud->gameObject()},
    };
    // The handlers share these two lists instead of copying them. The first tab's handler is made
    // when only its own picture has been added, yet at the time of a tap it must reach all three.
    // The lists are captured by shared pointer, so they outlive this function.
    auto pictures = std::make_shared<std::vector<Ref<SpriteRenderer>>>();
    auto rows = std::make_shared<std::vector<Ref<GameObject>>>();
    for (const Tab& tab : tabs) rows->push_back(tab.row);
    Ref<LevelBuilder> b(builder);
    for (int i = 0; i < 3; ++i) {
        // The tabs array is local and gone by the time a button is tapped, so the method pointer
        // is copied out for the handler to capture by value.
        auto show = tabs[i].show;
        // The centres are at -210, 0 and 210; with a width of 200 that leaves 10 units between the
        // tabs. No action is passed, because the handler is added once the picture is in the
        // shared list.
        auto* button = AddButton(std::string("Tab ") + tabs[i].title, panel, tabs[i].title, sprites::PANEL_DARK, {200, 34},
                                 {-210.f + 210.f * i, -300}, nullptr, SFX::Toggle, Color::White(), 19);
        pictures->push_back(button->GetComponent<SpriteRenderer>());
        button->onClick.push_back([b, show, i, pictures, rows] {
            // First every row is hidden, the chosen one included, and every tab is repainted; then
            // the builder's method brings up the chosen row. Hiding after that call would leave
            // the panel empty.
            for (int k = 0; k < 3; ++k) {
                if (auto* row = (*rows)[k].get()) row->SetActive(false);
                if (auto* p = (*pictures)[k].get()) p->sprite = k == i ? sprites::BUTTON_BLUE : sprites::PANEL_DARK;
            }
            if (b) (b.get()->*show)();
        });
        if (i == 0) button->GetComponent<SpriteRenderer>()->sprite = sprites::BUTTON_BLUE;
    }
    // Matches the first tab being lit at the start. The rows are switched off only after they have
    // been fully built and handed over.
    catalogue->gameObject()->SetActive(false);
    cloud->gameObject()->SetActive(false);
    editor->libraryPieces.push_back(panel);
    return library;
}

// --- the bars --------------------------------------------------------------------------------

Label* AddTopBar(GameObject* canvas, LevelEditor* editor) {
    // Anchored to the top edge: the bar is 120 high and its centre is 60 below the edge, so it
    // sits flush with the top. The label it returns is shared by the editor and the three library
    // rows to name the current level.
    auto* bar = Element("Top Bar", canvas, {640, 120}, {0, -60}, {0.5f, 1});
    Picture(bar, sprites::PANEL_DARK, {660, 120});
    IconButton("Back Button", bar, sprites::BUTTON_ROUND, sprites::ICON_RETURN, {80, 80}, {-262, 0}, [] {
        if (auto* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::LEVELS);
    }, SFX::Back);

    // The two captions lie in exactly the same place and go into opposite lists, so only one list
    // may be active at a time or the texts would overlap.
    auto* editing = Element("Editing Caption", bar, {300, 30}, {-50, 34});
    Text(editing, "LEVEL EDITOR", 22, SOFT);
    auto* trying = Element("Trying Caption", bar, {300, 30}, {-50, 34});
    Text(trying, "TRYING YOUR LEVEL", 22, GOLD);
    editor->editingPieces.push_back(editing);
    editor->tryingPieces.push_back(trying);
    auto* current = Text(Element("Current Level", bar, {300, 60}, {-50, -10}), "", 22);
    current->box = {300, 60};

    // The buttons hold a Ref and test it, so a tap that comes after the editor is gone does
    // nothing.
    Ref<LevelEditor> e(editor);
    auto* tools = Element("Share And Paste", bar, {200, 110}, {215, 0});
    IconButton("Share Button", tools, sprites::BUTTON_ROUND, sprites::ICON_SHARE, {64, 64}, {-40, 10}, [e] {
        if (e) e->Share();
    });
    Text(Element("Share Caption", tools, {90, 20}, {-40, -38}), "SHARE", 15, SOFT);
    IconButton("Paste Button", tools, sprites::BUTTON_ROUND, sprites::ICON_PASTE, {64, 64}, {42, 10}, [e] {
        if (e) e->Paste();
    });
    Text(Element("Paste Caption", tools, {90, 20}, {42, -38}), "PASTE", 15, SOFT);
    // Share and paste are grouped so that one entry covers both buttons and their captions. The
    // back button and the level's name are in no list and stay in both modes.
    editor->editingPieces.push_back(tools);
    return current;
}

// Tools or levels below the board, the save button and the try button.
void AddEditingBar(GameObject* canvas, LevelEditor* editor, LevelLoaderSaver* library) {
    // Shares its place at the bottom edge with the trying bar, which is why each of them is in its
    // own mode's list.
    auto* bar = Element("Editing Bar", canvas, {640, 80}, {0, BOTTOM_BAR_Y}, {0.5f, 0});
    editor->editingPieces.push_back(bar);

    auto* modes = Element("Mode Switch", bar, {248, 68}, {-186, 0}, {0.5f, 0.5f}, true);
    Picture(modes, sprites::PANEL_DARK, {248, 68});
    auto* highlight = Element("Highlight", modes, {118, 58}, {-60, 0});
    Picture(highlight, sprites::BUTTON_BLUE, {118, 58});
    Ref<UIElement> marker(highlight->GetComponent<UIElement>());
    Ref<LevelEditor> e(editor);
    // Slides the highlight to the chosen half and tells the editor whether to show the levels or
    // the tools. The highlight starts at -60, the tools' half, so the editor must start with its
    // tools showing.
    auto choose = [marker, e](bool levels) {
        if (marker) marker->anchoredPosition.x = levels ? 60 : -60;
        if (e) e->ShowLibrary(levels);
    };
    for (bool levels : {false, true}) {
        auto* button = IconButton(levels ? "Levels Mode" : "Tools Mode", modes, sprites::SHADE,
                                  levels ? sprites::ICON_LEVELS : sprites::ICON_TOOLS, {118, 58}, {levels ? 60.f : -60.f, 0},
                                  [choose, levels] { choose(levels); }, SFX::Toggle);
        // Only the button's background is made transparent; the icon is a separate child and stays
        // visible. The highlight, made earlier under the same parent, shows through as it moves
        // from one half to the other.
        button->GetComponent<SpriteRenderer>()->color.a = 0;
    }

    Ref<LevelLoaderSaver> saver(library);
    TitledButton("Save Button", bar, "Save", sprites::BUTTON_ORANGE, sprites::ICON_SAVE, {150, 64}, {26, 0}, [saver] {
        if (saver) saver->Save();
    });
    TitledButton("Try Button", bar, "Try", sprites::BUTTON_GREEN, sprites::ICON_PLAY, {170, 66}, {212, 0}, [e] {
        if (e) e->TryLevel();
    }, SFX::Play);
}

void AddTryingBar(GameObject* canvas, LevelEditor* editor, GameController* controller, SharedInt* moves) {
    auto* bar = Element("Trying Bar", canvas, {640, 80}, {0, BOTTOM_BAR_Y}, {0.5f, 0});
    editor->tryingPieces.push_back(bar);
    // Edit goes through the event and does not call the editor directly, so it takes the same path
    // as the completion dialog, which is given this event too. The plain pointer stays valid
    // because the event is static.
    GameEvent* build = &BuildEvent();
    TitledButton("Edit Button", bar, "Edit", sprites::BUTTON_BLUE, sprites::ICON_EDIT, {170, 68}, {-212, 0},
                 [build] { build->Invoke(); }, SFX::Back);
    auto* count = Element("Moves", bar, {140, 80}, {-16, 0});
    Text(Element("Moves Caption", count, {140, 24}, {0, 22}), "MOVES", 20, SOFT);
    auto* number = Text(Element("Moves Count", count, {140, 48}, {0, -10}), "0", 40);
    // Ties the label to the board's move counter, so nothing else in this layout has to update the
    // number; the \"0\" above is just the starting text.
    auto* shown = number->gameObject()->AddComponent<SharedIntText>();
    shown->value = moves;
    shown->label = number;
    Ref<GameController> c(controller);
    AddButton("Undo Button", bar, "", sprites::BUTTON_UNDO, {80, 80}, {130, 0}, [c] {
        if (c) c->UndoLastMoveVoid();
    });
    IconButton("Restart Button", bar, sprites::BUTTON_ROUND, sprites::ICON_RETRY, {80, 80}, {250, 0}, [c] {
        if (c) c->RestartTopBar();
    });
    // The hint is placed on the canvas, outside the bar, so it does not follow the bar's active
    // state and needs its own entry in the trying list.
    auto* hint = Text(Element("Trial Hint", canvas, {600, 30}, {0, -330}), "", 22, SOFT);
    editor->trialHint = hint;
    editor->tryingPieces.push_back(hint->gameObject());
}

GameObject* AddBlocker() {
    // At z 1 it hides the painted board and the palette, both at z 2, and leaves the trial board
    // in front of it visible.
    auto* blocker = GameObject::Create("Blocker");
    blocker->localPosition = {0, 0, BLOCKER_DEPTH};
    blocker->AddComponent<SpriteRenderer>(sprites::BACKGROUND, Vec2{640, 960});
    blocker->AddComponent<CoverView>();
    // Rays through the trial board's empty cells end here, not on the painted cells below.
    blocker->AddComponent<BoxCollider>()->size = {4000, 4000};
    // The screen opens for editing; left active, the blocker would cover the painted cells and
    // take their hits.
    blocker->SetActive(false);
    return blocker;
}

void AddNotice(GameObject* canvas, LevelEditor* editor) {
    // The background and the text each have their own alpha and both start at 0. Showing the
    // notice means raising both, since fading one does not affect the other.
    auto* pill = Element("Notice", canvas, {520, 46}, {0, -240});
    editor->noticeBackground = Picture(pill, sprites::PANEL_DARK, {520, 46});
    editor->noticeBackground->color.a = 0;
    editor->notice = Text(Element("Notice Text", pill, {500, 40}, {}), "", 21);
    editor->notice->color.a = 0;
}

// Builds the screen in order of need. The board pieces supply the controller, the builder and the
// move counter; the top bar supplies the level label for the library; the tool labels come before
// the palette that writes to them; and the library comes before the bar with its Save button. The
// listeners are connected last, when the editor and the dialog both exist.
void Layout() {
    AddCamera();
    AddServices();
    // The editor first: the painted cells join its list as they are made.
    auto* editorObject = GameObject::Create("Level Editor");
    auto* editor = editorObject->AddComponent<LevelEditor>();
    GameplayPieces pieces = CreateBoardPieces();
    GameController* controller = pieces.controller;
    editor->gameController = controller;
    editor->blocker = AddBlocker();
    editor->buildEvent = &BuildEvent();
    editor->levelPublished = &LevelPublished();
    editor->levelExists = &LevelExists();
    AddBoard(editor);

    auto* canvas = AddCanvas("Level Editor");
    Label* current = AddTopBar(canvas, editor);
    editor->currentLevelLabel = current;
    auto* info = Element("Tool Info", canvas, {640, 60}, {0, -374});
    auto* name = Text(Element("Tool Name", info, {520, 30}, {0, 12}), "", 24);
    auto* help = Text(Element("Tool Help", info, {600, 24}, {0, -13}), "", 17, SOFT);
    AddPalette(editor, name, help);
    editor->toolPieces.push_back(info);
    Library library = AddLibrary(canvas, editor, pieces.builder, current);
    AddEditingBar(canvas, editor, library.saver);
    AddTryingBar(canvas, editor, controller, pieces.movesCounter);
    AddNotice(canvas, editor);

    // The shared events, as the screen wires them.
    Ref<LevelEditor> e(editor);
    // The event survives from an earlier visit to this screen, and so would that visit's listener.
    // Without clearing, the list would grow by one each time the editor is opened. The same is
    // done for the two publishing events below.
    BuildEvent().eventCallbacks.clear();
    BuildEvent().RegisterListener({editor, "BuildLevel", [e] { if (e) e->BuildLevel(); }});
    auto* dialog = canvas->AddComponent<ClearLevelEditorModal>();
    dialog->levelEditor = editor;
    dialog->buildEvent = &BuildEvent();
    Ref<ClearLevelEditorModal> d(dialog);
    // This event belongs to the board pieces and not to the statics above, so a listener is only
    // added and those already there are kept.
    pieces.levelCleared->RegisterListener({dialog, "Clear", [d] { if (d) d->Clear(); }});
    LevelPublished().eventCallbacks.clear();
    LevelPublished().RegisterListener({dialog, "OnPublishingSuccess", [d] { if (d) d->OnPublishingSuccess(); }});
    LevelExists().eventCallbacks.clear();
    LevelExists().RegisterListener({dialog, "OnLevelExist", [d] { if (d) d->OnLevelExist(); }});
    AddModalPanel();
}

}  // namespace

void LevelEditorLayout() { Layout(); }

}  // namespace pb
