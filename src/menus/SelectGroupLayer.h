#pragma once

#include "catalogue/GroupType.h"
#include "catalogue/MyLevelGroup.h"
#include "engine/TtfLabel.h"
#include "menus/GroupSprites.h"
#include "menus/MenuLayer.h"
#include "widgets/MyButton.h"

#include <map>
#include <string>
#include <vector>

class DialogLayer;

// One screen, two uses: the mode menu (the catalogue's top-level tiles: play, custom levels, time
// trial, achievements) and the list of level packs with their progress, locked packs offering a
// free unlock. The root holds three containers (background, content, overlay) so that the push-in
// transition moves only the content.
class SelectGroupLayer : public MenuLayer {
public:
    static engine::Ptr<engine::Scene> scene(GroupType type, bool animate);

    void initGroupType(GroupType type, bool animate);
    void menuCallback(engine::Ref* sender);
    void UnlockFreePack(MyLevelGroup* group);
    void unlock1Callback();
    void unlock2Callback();
    void unlockedPacksChanged();
    void highlightCallback(const std::string& packId);
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

    GroupType getGroupType() const { return groupType; }
    DialogLayer* getDialog() const { return dialog.get(); }
    engine::Node* getBackButton() const { return backButton.get(); }
    const std::map<std::string, GroupSprites>& getGroupSprites() const { return groupSprites; }
    // The tile or normal face of the catalogue entry, or null.
    MyButton* faceOf(const std::string& id) const;

    static constexpr float kUnlockOfferDelay = 0.6f;

    // The measures of one use's list and the look of one entry's face.
    struct Layout;
    struct Face;

protected:
    void build() override;

private:
    void addTitle();
    void addEntries(const Layout& layout, bool animate);
    engine::Ptr<MyButton> addFace(const MyLevelGroup& group, int tag, const Face& face, bool locked,
                                  engine::Vec2 position, bool animate, int placed);
    void addFaceTexts(MyButton* button, const MyLevelGroup& group, const Face& face, bool locked);
    void addMessage(float y, bool scrolling, float total);
    void openEntry(MyLevelGroup* group);
    void openPack(MyLevelGroup* group);
    static bool opensScreen(const MyLevelGroup& group);

    GroupType groupType = GroupType::Top;
    engine::Ptr<engine::Node> listParent;
    engine::Ptr<engine::Node> backButton;
    engine::Ptr<DialogLayer> dialog;
    std::map<std::string, GroupSprites> groupSprites;
    // Every tile's description, brought to one size once all are made.
    std::vector<engine::Ptr<engine::TtfLabel>> descriptions;
    // Every entry's normal face, in both uses.
    std::map<std::string, engine::Ptr<MyButton>> faces;
    MyLevelGroup* unlockGroup = nullptr;
};
