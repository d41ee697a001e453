#pragma once
#include "ads/NativeAdPanel.h"

// The native ad panel of the pause menu; once a full-screen ad has hidden it, it is gone until
// the menu is built anew.
class NativeAdPause : public NativeAdPanel {
public:
    static NativeAdPause* instance();

    void HideNativeAd();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
};
