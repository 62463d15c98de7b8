/*
 * Enters the audio types in the type registry, with Behaviour given as the base of the two
 * components.
 */
#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

void RegisterAudioTypes() {
  TypeRegistry::Register<AudioClip>("AudioClip");
  TypeRegistry::Register<AudioMixerGroup>("AudioMixerGroup");
  TypeRegistry::Register<AudioMixer>("AudioMixer");
  // Data names the type by this string in "$type", so changing it breaks existing data.
  TypeRegistry::Register<AudioSource, Behaviour>("AudioSource");
  TypeRegistry::Register<AudioListener, Behaviour>("AudioListener");
}
