// Sounds through the real machine and SDL2_mixer, heard in the disk audio driver's output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "BackendSupport.h"

namespace quorvane::sdl {
namespace {

namespace fs = std::filesystem;
using testing::diskSamples;
using testing::peakOf;
using testing::soundBursts;
using testing::writeToneWav;

constexpr std::int16_t kAmplitude = 8000;
constexpr double kToneSeconds = 0.2;
constexpr std::size_t kGapSamples = 44100 * 2 / 10;  // 0.1 s of stereo samples

// A machine whose sound goes to a file through SDL's disk audio driver; the file is read
// once the machine is gone and the driver has closed it.
class SdlSound : public ::testing::Test {
 protected:
  SdlMachine& machine() {
    if (!machine_) {
      machine_ = testing::makeMachine();
    }
    return *machine_;
  }
  std::vector<std::int16_t> output() {
    machine_.reset();
    return diskSamples(diskFile());
  }
  fs::path folder() const { return temp_.path(); }
  fs::path diskFile() const { return temp_.path() / "disk-audio.raw"; }

 private:
  testing::TempFolder temp_;
  testing::ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  testing::ScopedEnv file_{"SDL_DISKAUDIOFILE", diskFile().string()};
  std::unique_ptr<SdlMachine> machine_;
};

TEST_F(SdlSound, ToneIsHeardOnce) {
  writeToneWav(folder() / "blip.wav", kToneSeconds, 440.0, kAmplitude);
  ASSERT_TRUE(machine().hasAudio());
  machine().playSound((folder() / "blip.wav").string(), kSndAsync);
  machine().sleep(500);
  const auto samples = output();
  EXPECT_EQ(soundBursts(samples, kGapSamples), 1);
  EXPECT_GT(peakOf(samples), kAmplitude * 9 / 10);
  EXPECT_LT(peakOf(samples), kAmplitude * 11 / 10);
}

TEST_F(SdlSound, SameFileTwiceInOneTickPlaysSideBySide) {
  writeToneWav(folder() / "blip.wav", kToneSeconds, 440.0, kAmplitude);
  machine().playSound((folder() / "blip.wav").string(), kSndAsync);
  machine().playSound((folder() / "blip.wav").string(), kSndAsync);
  machine().sleep(500);
  const auto samples = output();
  EXPECT_EQ(soundBursts(samples, kGapSamples), 1);
  EXPECT_GT(peakOf(samples), kAmplitude * 16 / 10);
}

TEST_F(SdlSound, LoadedFileKeepsPlayingAfterTheFileChanges) {
  const fs::path file = folder() / "blip.wav";
  writeToneWav(file, kToneSeconds, 440.0, kAmplitude);
  machine().playSound(file.string(), kSndAsync);
  machine().sleep(500);
  testing::writeBytes(file, {'n', 'o', 'p', 'e'});
  machine().playSound(file.string(), kSndAsync);
  machine().sleep(500);
  EXPECT_EQ(soundBursts(output(), kGapSamples), 2);
}

TEST_F(SdlSound, FileThatFailedIsTriedAgainAtItsNextPlay) {
  const fs::path file = folder() / "late.wav";
  machine().playSound(file.string(), kSndAsync);
  machine().sleep(300);
  writeToneWav(file, kToneSeconds, 440.0, kAmplitude);
  machine().playSound(file.string(), kSndAsync);
  machine().sleep(500);
  EXPECT_EQ(soundBursts(output(), kGapSamples), 1);
}

// How a sound's name is written and where its file lies.
struct SoundName {
  const char* name;
  const char* subfolder;  // under the test's folder, UTF-8
  std::function<std::string(const fs::path& subfolder)> spell;
};

class SdlSoundNames : public SdlSound, public ::testing::WithParamInterface<SoundName> {};

TEST_P(SdlSoundNames, NameFindsItsFile) {
  const SoundName& name = GetParam();
  const fs::path sub = folder() / fs::path(reinterpret_cast<const char8_t*>(name.subfolder));
  fs::create_directories(sub);
  writeToneWav(sub / "blip.wav", kToneSeconds, 440.0, kAmplitude);
  machine().playSound(name.spell(sub), kSndAsync);
  machine().sleep(500);
  EXPECT_EQ(soundBursts(output(), kGapSamples), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SdlSoundNames,
    ::testing::Values(SoundName{"BackslashSeparator", "snd",
                                [](const fs::path& sub) { return sub.string() + "\\blip.wav"; }},
                      SoundName{"BackslashesThroughout", "a/b",
                                [](const fs::path& sub) {
                                  std::string spelt =
                                      sub.parent_path().parent_path().string() + "\\a\\b\\blip.wav";
                                  return spelt;
                                }},
                      SoundName{"NonAsciiFolder", "s\xC3\xB6nd",
                                [](const fs::path& sub) { return sub.string() + "/blip.wav"; }},
                      SoundName{"NonAsciiFolderWithBackslash", "s\xC3\xB6nd",
                                [](const fs::path& sub) { return sub.string() + "\\blip.wav"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file in the way of a sound, and whether it can only be tested as a user root is not.
struct BadFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
  bool needsNonRoot = false;
};

std::vector<unsigned char> randomBytes(std::size_t count) {
  std::mt19937 generator(1234);
  std::vector<unsigned char> bytes(count);
  for (auto& b : bytes) {
    b = static_cast<unsigned char>(generator() & 0x7F);  // no MP3 frame sync either
  }
  return bytes;
}

class SdlSoundBadFiles : public SdlSound, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SdlSoundBadFiles, PlaysNothing) {
  const BadFile& bad = GetParam();
  if (bad.needsNonRoot && geteuid() == 0) {
    GTEST_SKIP() << "root reads any file";
  }
  const fs::path file = folder() / "bad.wav";
  bad.make(file);
  ASSERT_TRUE(machine().hasAudio());
  machine().playSound(file.string(), kSndAsync);
  machine().playSound(file.string(), kSndAsync);
  machine().sleep(300);
  EXPECT_TRUE(machine().hasAudio());
  const auto samples = output();
  ASSERT_GT(samples.size(), 4410u) << "the audio device ran";
  EXPECT_EQ(peakOf(samples), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SdlSoundBadFiles,
    ::testing::Values(BadFile{"Missing", [](const fs::path&) {}},
                      BadFile{"Empty", [](const fs::path& f) { testing::writeBytes(f, {}); }},
                      BadFile{"RandomBytes",
                              [](const fs::path& f) { testing::writeBytes(f, randomBytes(4096)); }},
                      BadFile{"TextContent",
                              [](const fs::path& f) {
                                const std::string text = "this is not a sound\n";
                                testing::writeBytes(f, {text.begin(), text.end()});
                              }},
                      BadFile{"TruncatedHeader",
                              [](const fs::path& f) {
                                writeToneWav(f, kToneSeconds, 440.0, kAmplitude);
                                auto bytes = testing::readBytes(f);
                                bytes.resize(22);
                                testing::writeBytes(f, bytes);
                              }},
                      BadFile{"Directory", [](const fs::path& f) { fs::create_directory(f); }},
                      BadFile{"Unreadable",
                              [](const fs::path& f) {
                                writeToneWav(f, kToneSeconds, 440.0, kAmplitude);
                                fs::permissions(f, fs::perms::none);
                              },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

class SdlSoundNoDevice : public ::testing::TestWithParam<const char*> {};

// A driver that does not exist, and ALSA on a machine without a sound card, whose library
// has lines of its own to say.
TEST_P(SdlSoundNoDevice, GameStaysSilentWithOneLineSaid) {
  testing::TempFolder temp;
  testing::ScopedEnv driver("SDL_AUDIODRIVER", GetParam());
  writeToneWav(temp.path() / "blip.wav", kToneSeconds, 440.0, kAmplitude);
  ::testing::internal::CaptureStderr();
  bool audio = false;
  {
    auto machine = testing::makeMachine();
    audio = machine->hasAudio();
    for (int i = 0; i < 3; ++i) {
      machine->playSound((temp.path() / "blip.wav").string(), kSndAsync);
      machine->sleep(20);
    }
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (audio) GTEST_SKIP() << "this machine has a working " << GetParam() << " device";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("no audio device"), std::string::npos) << said;
}

// "NoSuchAudioDriver": the driver's name with each word capitalised and the dashes left out.
std::string driverName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name;
  bool wordStart = true;
  for (const char* c = info.param; *c != '\0'; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(*c))) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    wordStart = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Sound, SdlSoundNoDevice, ::testing::Values("no-such-audio-driver", "alsa"),
                         driverName);

}  // namespace
}  // namespace quorvane::sdl
