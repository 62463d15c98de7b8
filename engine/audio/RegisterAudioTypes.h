#pragma once
// Registers the audio types designer data names: AudioClip, AudioMixer, AudioMixerGroup
// (assets) and AudioSource, AudioListener (components). Call after RegisterDataTypes.
void RegisterAudioTypes();
