#include "ads/ReklamRewardedVideo.h"

#include "ads/AdsManager.h"
#include "core/Wallet.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
constexpr int kVideoCoins = 200;
}

// A bare press pays nothing: the coins come from the ad's reward callback, once per ad
// watched to its end.
void ReklamRewardedVideo::OdulluReklamGoster() {
    AdsManager* manager = AdsManager::instance();
    engine::Ref<ReklamRewardedVideo> self = this;
    const bool shown = manager && manager->ShowRewardedFor([self] {
        Wallet wallet = Wallet::Current();
        wallet.Earn(kVideoCoins, "video reward");
        if (ReklamRewardedVideo* button = self.Get()) button->dahiliPara = wallet.Balance();
        engine::Log::Info("200 Jeton Video Reklamdan Kazanıldı");
    });
    if (!shown) engine::Log::Info("Ödüllü video hazır değil");
}

REFLECT_TYPE(ReklamRewardedVideo) {
    FIELD(dahiliPara);
    METHOD(OdulluReklamGoster);
    METHOD(OyuncuyuOdullendir);
}
