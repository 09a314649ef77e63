#pragma once

#include <functional>
#include <string>

namespace host {

// What the game asks of the application around it: the preference store, the custom-level store,
// the store page, analytics, the busy indicator, the other-games page, social posts and ads.
// Every call is made from the game thread; answers that come later (a social post's status) are
// handed to the game thread through HostCallbackQueue.
class Host {
public:
    using PostStatusListener = std::function<void(const std::string& status)>;
    // Draws the picture of the board being shared into a PNG file at the given path; false when it
    // could not. Hosts that make their own picture of a post never call it.
    using PostPictureWriter = std::function<bool(const std::string& pngPath)>;
    // Told, in plain words, when a store the player's progress lives in stops being saved (a full disk,
    // a folder gone read-only); told again only after saving has worked in between.
    using SavingTroubleListener = std::function<void(const std::string& reason)>;

    virtual ~Host() = default;

    virtual std::string GetPrefString(const std::string& key, const std::string& defaultValue) = 0;
    virtual int GetPrefInt(const std::string& key, int defaultValue) = 0;
    virtual bool GetPrefBool(const std::string& key, bool defaultValue) = 0;
    virtual void SetPrefString(const std::string& key, const std::string& value) = 0;
    virtual void SetPrefInt(const std::string& key, int value) = 0;
    virtual void SetPrefBool(const std::string& key, bool value) = 0;

    virtual std::string ReadCustomLevels() = 0;
    virtual void WriteCustomLevels(const std::string& text) = 0;

    virtual void GoToGooglePlayLink(const std::string& link) = 0;
    virtual void AnalyticsRecordView(const std::string& name) = 0;
    virtual void AnalyticsRecordEvent(const std::string& name) = 0;
    virtual void ShowHourglass(bool on) = 0;
    virtual void ShowMoreApps() = 0;
    // Whether the store page and the other-games page can be opened at all; a host without them
    // only logs the requests, and the game tells the player where to look instead.
    virtual bool HasStorePages() const { return true; }

    // The outcome ("Y" posted, anything else failed) arrives later through the post-status listener.
    virtual void PostScreenshot(const std::string& levelId, const std::string& message) = 0;

    // The folder where this machine keeps a post's picture, for hosts that keep it themselves; empty
    // when posts go elsewhere.
    virtual std::string PostFolder() const { return {}; }

    virtual void ShowAd(int x, int y, int bottom) = 0;
    virtual void HideAd() = 0;
    virtual void ShowInterstitial() = 0;

    // The listener always runs on the game thread, when the callback queue is drained.
    void setPostStatusListener(PostStatusListener listener) { postStatusListener_ = std::move(listener); }
    void setPostPictureWriter(PostPictureWriter writer) { postPictureWriter_ = std::move(writer); }
    // Runs on the game thread too.
    void setSavingTroubleListener(SavingTroubleListener listener) {
        savingTroubleListener_ = std::move(listener);
    }

protected:
    // Safe from any thread.
    void reportPostStatus(const std::string& status);
    void reportSavingTrouble(const std::string& reason);
    const PostPictureWriter& postPictureWriter() const { return postPictureWriter_; }

private:
    PostStatusListener postStatusListener_;
    PostPictureWriter postPictureWriter_;
    SavingTroubleListener savingTroubleListener_;
};

} // namespace host
