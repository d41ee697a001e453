#include "reklamkaldir.h"

#include "PrefsKeys.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"

void reklamkaldir::OnCreated() {
    if (engine::PrefsStore::Instance().GetInt(Keys::reklamkaldir) == 1) engine::Log::Info("Reklam kaldirildi");
}

REFLECT_TYPE(reklamkaldir) {}
