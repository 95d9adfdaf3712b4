/*
 * Turns sound data into playable parts: one reader checks a sound's parameters and renders them to
 * PCM, the other fills an object's cue with pointers to effects looked up in the scene's assets.
 * Both are handed to the component table, under "sounds" and "sound". A cue holds bare pointers,
 * so it relies on the assets to keep its effects alive.
 */
#include "platform/audio/SoundComponents.h"

#include <algorithm>

#include "platform/core/Constants.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/ComponentTable.h"

namespace pa {

// Scans in list order; the first entry with the tag wins.
const SoundEffect* SoundCue::contactWith(const std::string& tag) const {
    for (const auto& [t, effect] : onContact)
        if (t == tag) return effect;
    return nullptr;
}

namespace {

constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;

Wave readWave(const DataNode& sound) {
    if (!sound.has("wave")) return Wave::Square;
    const std::string name = sound.at("wave").asString();
    for (Wave w : {Wave::Square, Wave::Saw, Wave::Triangle, Wave::Sine, Wave::Noise})
        if (name == waveName(w)) return w;
    // No return follows, so fail must not come back to this function.
    sound.at("wave").fail("wave is square, saw, triangle, sine or noise, not \"" + name + "\"");
}

void readSound(const DataNode& s, SoundEffect& effect) {
    s.expectObject();
    s.allowOnly(
        {"wave", "from", "to", "length", "attack", "release", "volume", "noise", "vibrate"});
    SoundParams p;
    p.wave = readWave(s);
    p.startHz = s.getFloatIn("from", p.startHz, kMinHz, kMaxHz);
    // The start pitch just read is the default, so "from" must be read first: 880 alone gives a
    // steady 880 Hz.
    p.endHz = s.getFloatIn("to", p.startHz, kMinHz, kMaxHz);
    p.length = s.getFloatIn("length", p.length, 0.001f, kMaxSoundSeconds);
    p.attack = s.getFloatIn("attack", p.attack, 0.0f, kMaxSoundSeconds);
    // Unset, the fall takes what the rise leaves of the default's tenth of a second.
    p.release = s.getFloatIn("release", std::clamp(p.length - p.attack, 0.0f, p.release), 0.0f,
                             kMaxSoundSeconds);
    // The small allowance absorbs float rounding when attack and release exactly fill the length.
    // An attack longer than the sound is caught here too, since its release then defaults to 0.
    if (p.attack + p.release > p.length + 1e-6f)
        s.fail("attack + release (" + formatNumber(p.attack + p.release) +
               " s) is longer than the sound (" + formatNumber(p.length) + " s)");
    p.volume = s.getFloatIn("volume", p.volume, 0.0f, 1.0f);
    p.noise = s.getFloatIn("noise", p.noise, 0.0f, 1.0f);
    effect.params = p;
    effect.vibrateSeconds = s.getFloatIn("vibrate", 0.0f, 0.0f, kMaxVibrateSeconds);
    // Rendered last, once the values have passed their limits.
    effect.pcm = std::make_shared<const Pcm>(synthesize(p, kAudioSampleRate));
}

const SoundEffect* effectAt(const DataNode& node, LoadContext& ctx) {
    return &assetAt<SoundEffect>(node, ctx.scene.assets(), "sound");
}

void readCue(const DataNode& node, GameObject& object, LoadContext& ctx) {
    node.expectObject();
    node.allowOnly({"hide", "show", "spawn", "click", "contact", "win", "loss"});
    auto& cue = object.add<SoundCue>();
    // Pairs a key with the address of the cue's field; a key that is absent leaves its field null.
    const std::pair<const char*, const SoundEffect**> slots[] = {
        {"hide", &cue.onHide},   {"show", &cue.onShow}, {"spawn", &cue.onSpawn},
        {"click", &cue.onClick}, {"win", &cue.onWin},   {"loss", &cue.onLoss}};
    for (const auto& [key, slot] : slots)
        if (node.has(key)) *slot = effectAt(node.at(key), ctx);
    if (node.has("contact")) {
        DataNode contacts = node.at("contact");
        contacts.expectObject();
        for (auto it = contacts.json().begin(); it != contacts.json().end(); ++it)
            cue.onContact.emplace_back(it.key(), effectAt(contacts.at(it.key()), ctx));
    }
}

}  // namespace

void registerAudioComponents(ComponentTable& table) {
    table.addAssets<SoundEffect>("sounds", "sound", readSound, true);
    table.add("sound", readCue);
}

}  // namespace pa
