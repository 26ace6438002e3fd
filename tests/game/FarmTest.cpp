// Farm plots end to end: seeds dragged into holes, what grows for each seed name on both kinds
// of plot, the log of a growing plot, the vegetable's pick-up and its picture swap.
#include <gtest/gtest.h>

#include "game/core/HeightSorting.h"
#include "game/core/MainScript.h"
#include "tests/support/PlayScene.h"

using json = nlohmann::json;

namespace {
// The holes lie 1 unit either side of the plot's centre. Plot1 at x 0 has them at -1 and 1, Plot2
// at x 6 at 5 and 7, all at y -2; the drag targets in the tests are H0 of each. cls chooses which
// kind of plot component is added.
json plot(const std::string& name, const std::string& cls, float x, json fields) {
    json c = {{"type", cls}};
    for (auto& [k, v] : fields.items()) c[k] = v;
    return {{"name", name},
            {"position", {x, -2, 0}},
            {"components",
             {{{"type", "BoxCollider2D"}, {"size", {4, 1}}},
              {{"type", "PlacingObjectData"},
               {"arrayOfPoints", {name + "/H0", name + "/H1"}},
               {"isManualMode", true},
               {"sortingOrderOfPlacingObject", 40}},
              c}},
            {"children",
             {{{"name", "H0"}, {"position", {-1, 0, 0}}}, {{"name", "H1"}, {"position", {1, 0, 0}}}}}};
}

// Where each seed lies in the bag.
zen::Vec2 seedAt(const std::string& name) {
    // Two rows of three, 1.5 apart from x -8. MoliSeed is index 4, so column 1 of the upper row:
    // (-6.5, 3.5). A new seed needs an entry here and a higher loop limit.
    const char* names[] = {"CabbageSeed", "CarrotSeed", "CornSeed", "WheatSeed", "MoliSeed", "Pebble"};
    for (int i = 0; i < 6; ++i)
        if (name == names[i]) return {-8 + 1.5f * static_cast<float>(i % 3), i < 3 ? 2.0f : 3.5f};
    // A name that is not listed gets a default Vec2, not an error, so a misspelt seed would be
    // placed and dragged from the wrong spot.
    return {};
}

// Both plots are listed as targets so that one scene can try the same seed on each kind.
json seed(const std::string& name) {
    zen::Vec2 at = seedAt(name);
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 50}},
              {{"type", "BoxCollider2D"}},
              {{"type", "Interactable"}, {"arrayOfAreasToCollideWith", {"Plot1", "Plot2"}}}}}};
}

// A plant template: one sprite, drawn 1 unit above its hole until it is moved there.
json plant(const std::string& name, float scale = 1) {
    // The collider is off and dragging is not allowed, so a plant stays inert until a plot
    // switches these on. The tests rely on this to tell a finished plant from a bare copy.
    return {{"name", name},
            {"position", {0, 1, 0}},
            {"scale", {scale, scale, 1}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 3}},
              {{"type", "BoxCollider2D"}, {"enabled", false}},
              {{"type", "Interactable"}, {"isAllowToDrag", false}}}}};
}

json grownCarrot() {
    json p = plant("CarrotPlant");
    // These paths begin with the template's own name, so they must change together with the name
    // passed to plant() above.
    p["components"].push_back({{"type", "VegetableController"},
                               {"arrayOfDirt", {"CarrotPlant/Dirt"}},
                               {"VegetableObject", "CarrotPlant/Carrot"}});
    // The carrot starts at half scale and undraggable, and the picking test expects full scale and
    // draggable, so both changes must come from the picking. The Veggies component holds the
    // picture it changes to later.
    p["children"] = {
        {{"name", "Dirt"}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}}}}},
        {{"name", "Carrot"},
         {"scale", {0.5, 0.5, 1}},
         {"components",
          {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 9}},
           {{"type", "BoxCollider2D"}},
           {{"type", "Interactable"}, {"isAllowToDrag", false}},
           {{"type", "Veggies"}, {"veg", "pictures/carrot.svg"}}}}}};
    return p;
}

// A leading # refers to an entry of farmTemplates(). Plot2's two lists run in parallel, sprout and
// grown plant at the same index, and the sprouts are a parameter so that a test can pass a list
// that is too short.
json farmScene(json plot2Sprouts = {"#CabbageSprout", "#CarrotSprout", "#MoliSprout"}) {
    return {plot("Plot1", "FarmManager", 0,
                 {{"arrayOfPlantsPrefabs", {"#Cabbage", "#Carrot", "#Corn", "#Wheat"}}}),
            plot("Plot2", "FarmManager2", 6,
                 {{"arrayOfPlantsPrefabs", plot2Sprouts},
                  {"arrayOfPlantsPrefabs2", {"#CabbagePlant", "#CarrotPlant", "#MoliPlant"}}}),
            seed("CabbageSeed"),
            seed("CarrotSeed"),
            seed("CornSeed"),
            seed("WheatSeed"),
            seed("MoliSeed"),
            seed("Pebble")};
}

json farmTemplates() {
    // Keys are the names used after # in farmScene(). Sprouts are drawn at a fifth of the size,
    // and only the carrot has a vegetable to pick.
    return {{"Cabbage", plant("Cabbage")},
            {"Carrot", plant("Carrot")},
            {"Corn", plant("Corn")},
            {"Wheat", plant("Wheat")},
            {"CabbageSprout", plant("CabbageSprout", 0.2f)},
            {"CarrotSprout", plant("CarrotSprout", 0.2f)},
            {"MoliSprout", plant("MoliSprout", 0.2f)},
            {"CabbagePlant", plant("CabbagePlant")},
            {"CarrotPlant", grownCarrot()},
            {"MoliPlant", plant("MoliPlant")}};
}

// Always starts from the seed's place in the bag. That works twice in one script only because a
// seed goes back there after each drop.
json dragSeed(const std::string& seedName, float tx, float ty) {
    zen::Vec2 f = seedAt(seedName);
    return {{"drag", {{"from", {f.x, f.y}}, {"to", {tx, ty}}, {"seconds", 0.2}}}};
}

// Matches the full parent path, so only direct children are returned, in snapshot order.
std::vector<std::string> childNames(const json& snapshot, const std::string& parent) {
    std::vector<std::string> out;
    for (const auto& o : snapshot["objects"])
        if (o["parent"] == parent) out.push_back(o["name"]);
    return out;
}
}  // namespace

struct Farm : zentest::PlayScene {
    Farm() : PlayScene(kPropsRoom) {}
};

TEST_F(Farm, EachSeedNameGrowsItsPlantOnBothKindsOfPlot) {
    // A seed without a match of its own falls back to cabbage: MoliSeed and Pebble on Plot1,
    // CornSeed, WheatSeed and Pebble on Plot2.
    struct Case {
        const char* seed;
        const char* plant1;  // in a FarmManager hole
        const char* plant2;  // grown in a FarmManager2 hole
        // The log lines expected in this order. Only the cabbage and carrot seeds write a numbered
        // switchIn line; the others go straight on to switchInLASt.
        std::vector<std::string> log2;
    } cases[] = {
        {"CabbageSeed", "Cabbage", "CabbagePlant", {"switchIn", "switchIn0", "switchInLASt", "CabbagePlant"}},
        {"CarrotSeed", "Carrot", "CarrotPlant", {"switchIn", "switchIn1", "switchInLASt", "CarrotPlant"}},
        {"CornSeed", "Corn", "CabbagePlant", {"switchIn", "switchInLASt", "CabbagePlant"}},
        {"WheatSeed", "Wheat", "CabbagePlant", {"switchIn", "switchInLASt", "CabbagePlant"}},
        {"MoliSeed", "Cabbage", "MoliPlant", {"switchIn", "switchInLASt", "MoliPlant"}},
        {"Pebble", "Cabbage", "CabbagePlant", {"switchIn", "switchInLASt", "CabbagePlant"}},
    };
    for (const Case& c : cases) {
        // Each seed needs a fresh scene, so the fixture's set-up and tear-down are called by hand
        // around every round, in addition to the framework's own calls.
        SetUp();
        scene(farmScene(), farmTemplates());
        // The first drop has 0.5 s before its snapshot. The second is looked at after 0.4 s, when
        // the sprout must still stand, and again at 1.0 s, when the grown plant must have replaced
        // it.
        json d = run({{{"wait", 0.1}},
                      dragSeed(c.seed, -1, -2),
                      {{"wait", 0.5}},
                      {{"snapshot", "plot 1"}},
                      dragSeed(c.seed, 5, -2),
                      {{"wait", 0.4}},
                      {{"snapshot", "sprouting"}},
                      {{"wait", 0.6}},
                      {{"snapshot", "grown"}}});
        const auto& s = d["snapshots"];
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(childNames(s[0], "Plot1/H0"), std::vector<std::string>{c.plant1}) << c.seed;
        const json* back = findObject(s[0], c.seed);
        ASSERT_NE(back, nullptr) << c.seed << " did not go back to the bag";
        EXPECT_NEAR((*back)["position"][0].get<float>(), seedAt(c.seed).x, 1e-4);

        std::vector<std::string> sprout = childNames(s[1], "Plot2/H0");
        ASSERT_EQ(sprout.size(), 1u) << c.seed;
        // Only the word Sprout is checked; which sprout it was shows indirectly through the grown
        // plant and the log.
        EXPECT_NE(sprout[0].find("Sprout"), std::string::npos) << c.seed;
        EXPECT_EQ(childNames(s[2], "Plot2/H0"), std::vector<std::string>{c.plant2}) << c.seed;
        // The filter keeps just these texts, so other log lines do not matter. The log covers both
        // drops, so planting on Plot1 must write none of them.
        EXPECT_EQ(logTexts(d, {"switchIn", "switchIn0", "switchIn1", "switchInLASt", "CabbagePlant",
                               "CarrotPlant", "MoliPlant"}),
                  c.log2)
            << c.seed;
        TearDown();
    }
}

TEST_F(Farm, PlantsAreSortedWhereTheyAppearAndTheGrownOneStandsInFrontDraggable) {
    scene(farmScene(), farmTemplates());
    json d = run({{{"wait", 0.1}},
                  dragSeed("CabbageSeed", -1, -2),
                  {{"wait", 0.5}},
                  dragSeed("CabbageSeed", 5, -2),
                  {{"wait", 1}},
                  {{"snapshot", "planted"}}});
    const auto& s = d["snapshots"][0];
    // Set to a known value before HeightSorting works out the expected order in the test itself.
    MainScript::maxHeightFromCenter = 5;
    // FarmManager sorts the plant 1 unit above the hole (its template's offset), then moves it.
    const json* cabbage = findObject(s, "Plot1/H0/Cabbage");
    ASSERT_NE(cabbage, nullptr);
    // The hole is at y -2 and the offset is 1, so the order belongs to y -1 although the plant
    // ends at -2.
    EXPECT_EQ((*cabbage)["sprites"][0]["order"], HeightSorting::orderAt(-1));
    EXPECT_NEAR((*cabbage)["position"][1].get<float>(), -2, 1e-4);
    EXPECT_EQ((*cabbage)["sprites"][0]["sortingLayer"], "Default");

    const json* grown = findObject(s, "Plot2/H0/CabbagePlant");
    ASSERT_NE(grown, nullptr);
    // The small negative z puts the grown plant in front of what shares its hole.
    EXPECT_NEAR((*grown)["localPosition"][2].get<float>(), -0.1f, 1e-6);
    json it = component(s, "Plot2/H0/CabbagePlant", "Interactable");
    // The template has dragging and the collider switched off, so both being on shows that the
    // plot did it when the plant was grown.
    EXPECT_TRUE(it["isAllowToDrag"].get<bool>());
    EXPECT_TRUE(component(s, "Plot2/H0/CabbagePlant", "BoxCollider2D")["enabled"].get<bool>());
    // The sprout is gone.
    EXPECT_EQ(childNames(s, "Plot2/H0").size(), 1u);
}

TEST_F(Farm, AMissingPlantTemplateEndsThePlantingStep) {
    // "MoliSeed" indexes the third sprout of a plot given only two.
    scene(farmScene({"#CabbageSprout", "#CarrotSprout"}), farmTemplates());
    // Index 2 is past the end of a two-entry list. The plot must leave the hole empty and still
    // write both of its log lines.
    json d = run({{{"wait", 0.1}}, dragSeed("MoliSeed", 5, -2), {{"wait", 1}}, {{"snapshot", "after"}}});
    const auto& s = d["snapshots"][0];
    EXPECT_TRUE(childNames(s, "Plot2/H0").empty());
    EXPECT_NEAR((*findObject(s, "MoliSeed"))["position"][0].get<float>(), seedAt("MoliSeed").x,
                1e-4);  // still sent back
    EXPECT_EQ(logTexts(d, {"switchIn", "switchInLASt"}),
              (std::vector<std::string>{"switchIn", "switchInLASt"}));
}

TEST_F(Farm, PickingTheVegetableFadesTheDirtFreesItAndRemovesThePlant) {
    scene(farmScene(), farmTemplates());
    const std::string plantPath = "Plot2/H0/CarrotPlant";
    // The pick-up is called directly once the plant has had 1 s to grow. The later snapshots
    // bracket the removal: at 1 s the dirt is fully faded but the plant is there, at 1.15 s it is
    // gone.
    json d = run({{{"wait", 0.1}},
                  dragSeed("CarrotSeed", 5, -2),
                  {{"wait", 1}},
                  {{"call", plantPath}, {"component", "VegetableController"}, {"method", "PickUpVegetable"}},
                  {{"snapshot", "picked"}},
                  {{"wait", 1.0}},
                  {{"snapshot", "1 s"}},
                  {{"wait", 0.15}},
                  {{"snapshot", "1.15 s"}},
                  {{"press", "Plot2/H0/Carrot"}},
                  {{"press", "Plot2/H0/Carrot"}},
                  {{"snapshot", "pressed twice"}}});
    const auto& s = d["snapshots"];
    ASSERT_EQ(s.size(), 4u);
    // The path shows the new parent: the carrot now hangs on the hole and not on the plant, which
    // is why it outlives the plant below.
    const json* veg = findObject(s[0], "Plot2/H0/Carrot");
    ASSERT_NE(veg, nullptr) << "the carrot is not on the hole";
    EXPECT_EQ((*veg)["localScale"], json({1, 1, 1}));
    EXPECT_TRUE(component(s[0], "Plot2/H0/Carrot", "Interactable")["isAllowToDrag"].get<bool>());

    const json* dirt = findObject(s[1], plantPath + "/Dirt");
    ASSERT_NE(dirt, nullptr) << "the plant went before its dirt had faded";
    EXPECT_NEAR((*dirt)["sprites"][0]["color"][3].get<float>(), 0, 1e-4);
    EXPECT_EQ(findObject(s[2], plantPath), nullptr);
    EXPECT_NE(findObject(s[2], "Plot2/H0/Carrot"), nullptr);

    // The picture comes from the veg field, and the component that made the swap is gone
    // afterwards, so the second press must do no harm.
    EXPECT_EQ((*findObject(s[3], "Plot2/H0/Carrot"))["sprites"][0]["sprite"], "pictures/carrot.svg");
    EXPECT_TRUE(component(s[3], "Plot2/H0/Carrot", "Veggies").is_null());
}
