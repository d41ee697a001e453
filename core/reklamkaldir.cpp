/*
 * Logs one line on creation when the stored flag is 1, and changes nothing itself.
 */
#include "core/reklamkaldir.h"

#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

void reklamkaldir::OnCreated() {
    if (engine::PrefsStore::Instance().GetInt(Keys::reklamkaldir) == 1) engine::Log::Info("Reklam kaldirildi");
}

REFLECT_TYPE(reklamkaldir) {}
