/*
 * Connects the game with Java code in both directions. FromPlayer follows a static field of the
 * player class to the running activity and keeps it as a global reference; Call looks a method up
 * by name on it and invokes it with strings, and the destructor gives the reference back. The
 * other way, ScanFileCallBack hands a Java text to HostMessages, from which Plantform takes it in
 * its update.
 */
#include "game/platform/JniHostActivity.h"

#if defined(__ANDROID__)
#include <SDL_system.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "game/platform/HostMessages.h"

namespace Game {
namespace {

constexpr const char* kPlayerClass = "org/libsdl/app/SDLActivity";
constexpr const char* kActivityField = "currentActivity";

JNIEnv* Env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

// A Java exception left pending would break every later call; it is described and cleared.
bool ClearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// "(Ljava/lang/String;...)V" for `count` text arguments.
std::string SignatureFor(size_t count) {
    // Two arguments give "(Ljava/lang/String;Ljava/lang/String;)V" and none gives "()V", so a host
    // method with other parameter or return types is not found.
    std::string signature = "(";
    for (size_t i = 0; i < count; ++i) signature += "Ljava/lang/String;";
    return signature + ")V";
}

}  // namespace

std::unique_ptr<JniHostActivity> JniHostActivity::FromPlayer() {
    JNIEnv* env = Env();
    jclass player = env ? env->FindClass(kPlayerClass) : nullptr;
    jfieldID field = player ? env->GetStaticFieldID(player, kActivityField, "Landroid/app/Activity;") : nullptr;
    jobject activity = field ? env->GetStaticObjectField(player, field) : nullptr;
    // Each lookup above runs only when the one before it gave a result, so this one test covers
    // them all.
    if (!activity) {
        if (env) ClearedException(env);
        std::fprintf(stderr, "%s Exception caught.\n", "no host activity in the player's currentActivity");
        return nullptr;
    }
    // A local reference does not last beyond its native frame, while this object does, so a global
    // one is made before the local one is dropped.
    jobject global = env->NewGlobalRef(activity);
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(player);
    return std::unique_ptr<JniHostActivity>(new JniHostActivity(global));
}

JniHostActivity::~JniHostActivity() {
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(activity_);
}

void JniHostActivity::Call(std::string_view method, const std::vector<std::string>& args) {
    JNIEnv* env = Env();
    if (!env) return;
    jclass type = env->GetObjectClass(activity_);
    jmethodID id = env->GetMethodID(type, std::string(method).c_str(), SignatureFor(args.size()).c_str());
    env->DeleteLocalRef(type);
    if (!id || ClearedException(env)) {
        engine::Log::Warning("The host activity has no method {} taking {} texts", method, args.size());
        return;
    }
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) values[i].l = env->NewStringUTF(args[i].c_str());
    env->CallVoidMethodA(activity_, id, values.data());
    if (ClearedException(env)) engine::Log::Warning("The host activity's {} threw", method);
    // A native thread that does not return to Java would pile up these local references with every
    // call.
    for (const jvalue& value : values) env->DeleteLocalRef(value.l);
}

}  // namespace Game

// The host activity's report of a finished gallery scan, on its own thread.
extern "C" JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_ScanFileCallBack(JNIEnv* env, jclass, jstring msg) {
    const char* text = msg ? env->GetStringUTFChars(msg, nullptr) : nullptr;
    Game::HostMessages::PostScanReport(text ? text : "");
    if (text) env->ReleaseStringUTFChars(msg, text);
}
#endif
