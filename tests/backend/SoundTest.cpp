// Sounds through the real machine and SDL2_mixer, heard in the disk audio driver's output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "BackendSupport.h"
#include "platform/sdl/Host.h"
#include "platform/sdl/SoundFileName.h"
#include "platform/sdl/SoundPlayer.h"
#include "platform/sdl/WavDecoder.h"

namespace quorvane::sdl {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::diskSamples;
using testing::peakOf;
using testing::readBytes;
using testing::soundBursts;
using testing::WavShape;
using testing::writeBytes;
using testing::writeToneWav;
using testing::writeWav;

constexpr std::int16_t kAmplitude = 8000;
constexpr double kToneSeconds = 0.2;
constexpr std::size_t kGapSamples = 44100 * 2 / 10;  // 0.1 s of stereo samples
constexpr auto kPlayReturns = 50ms;                  // a play that takes longer stalls a tick

// 8-bit mono at 8 kHz grows 22 times when converted into the mixer's 16-bit stereo 44.1 kHz.
constexpr WavShape kPhoneShape{8000, 1, 8};
// 350 s of it, 2.8 MB, converts into 62 MB: just under the limit, and slow to convert.
constexpr double kLargeSeconds = 350;
constexpr double kLargeLevel = 0.8;

// A large sound: a tone at its start, then silence.
void writeLargeSound(const fs::path& file) {
  writeWav(file, kPhoneShape, kLargeSeconds, kToneSeconds, 440.0, kLargeLevel);
}

// A large file with an encoding no WAV reader knows.
void writeLargeBrokenFile(const fs::path& file) {
  writeLargeSound(file);
  auto bytes = readBytes(file);
  bytes[20] = 0x77;  // the format tag
  bytes[21] = 0x77;
  writeBytes(file, bytes);
}

// Waits until the player has loaded, or given up on, every file asked for.
bool settled(const SoundPlayer& player) {
  const auto deadline = Clock::now() + 30s;
  while (player.loading()) {
    if (Clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// How long a play takes to return.
Clock::duration playTime(SoundPlayer& player, const fs::path& file) {
  const auto start = Clock::now();
  player.play(file.string());
  return Clock::now() - start;
}

// A machine, or a sound player on its own, whose sound goes to a file through SDL's disk audio
// driver; the file is read once they are gone and the driver has closed it.
class SdlSound : public ::testing::Test {
 protected:
  SdlMachine& machine() {
    if (!machine_) {
      machine_ = testing::makeMachine();
    }
    return *machine_;
  }
  // A sound player on its own, made as the machine makes it but with the given program folder.
  SoundPlayer& player(const std::string& programFolder = executableFolder()) {
    if (!player_) {
      player_ = std::make_unique<SoundPlayer>(programFolder);
    }
    return *player_;
  }
  std::vector<std::int16_t> output() {
    player_.reset();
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
  std::unique_ptr<SoundPlayer> player_;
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

// How a sound's name is written, where its file lies, and the program's folder.
struct SoundName {
  const char* name;
  const char* subfolder;  // under the test's folder, UTF-8
  std::function<std::string(const fs::path& subfolder)> spell;
  // The program's folder, where the sound lies in it; otherwise the executable's folder.
  std::function<std::string(const fs::path& subfolder)> programFolder = nullptr;
};

class SdlSoundNames : public SdlSound, public ::testing::WithParamInterface<SoundName> {};

TEST_P(SdlSoundNames, NameFindsItsFile) {
  const SoundName& name = GetParam();
  const fs::path sub = folder() / fs::path(reinterpret_cast<const char8_t*>(name.subfolder));
  fs::create_directories(sub);
  writeToneWav(sub / "blip.wav", kToneSeconds, 440.0, kAmplitude);
  player(name.programFolder ? name.programFolder(sub) : executableFolder()).play(name.spell(sub));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(soundBursts(output(), kGapSamples), 1);
}

std::string itself(const fs::path& folder) {
  return folder.string();
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SdlSoundNames,
    ::testing::Values(
        SoundName{"BackslashSeparator", "snd",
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
                  [](const fs::path& sub) { return sub.string() + "\\blip.wav"; }},
        SoundName{"BackslashInProgramFolder", "back\\slash",
                  [](const fs::path& sub) { return sub.string() + "\\blip.wav"; }, itself},
        SoundName{
            "BackslashesUnderProgramFolderWithBackslash", "back\\slash/snd",
            [](const fs::path& sub) { return sub.parent_path().string() + "\\snd\\blip.wav"; },
            [](const fs::path& sub) { return sub.parent_path().string(); }},
        SoundName{"NonAsciiProgramFolderWithBackslash",
                  "b\xC3\xA4"
                  "ck\\sl\xC3\xA4sh",
                  [](const fs::path& sub) { return sub.string() + "\\blip.wav"; }, itself}),
    [](const auto& info) { return std::string(info.param.name); });

// The same rule on names alone, at the edges of the program's folder.
struct NameRule {
  const char* name;
  const char* programFolder;
  const char* file;
  const char* path;
};

class SoundFileNames : public ::testing::TestWithParam<NameRule> {};

TEST_P(SoundFileNames, NameBecomesItsPath) {
  const NameRule& rule = GetParam();
  EXPECT_EQ(soundFilePath(rule.programFolder, rule.file), rule.path);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SoundFileNames,
    ::testing::Values(NameRule{"ProgramFolderKeptAsItIs", "/g/back\\slash",
                               "/g/back\\slash\\snd\\blip.wav", "/g/back\\slash/snd/blip.wav"},
                      NameRule{"SlashAfterProgramFolder", "/g/back\\slash",
                               "/g/back\\slash/blip.wav", "/g/back\\slash/blip.wav"},
                      NameRule{"NameOutsideProgramFolder", "/g/back\\slash", "/h\\blip.wav",
                               "/h/blip.wav"},
                      NameRule{"ProgramFolderOnlyAsAWholeFolder", "/g/a\\b", "/g/a\\bc\\blip.wav",
                               "/g/a/bc/blip.wav"},
                      NameRule{"NoProgramFolder", "", "snd\\blip.wav", "snd/blip.wav"}),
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

// Large files, sound or broken: each play returns at once, and the file is decoded once.
struct LargeFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

class SdlSoundLargeFiles : public SdlSound, public ::testing::WithParamInterface<LargeFile> {};

TEST_P(SdlSoundLargeFiles, PlaysReturnAtOnceAndDecodeOnce) {
  const fs::path file = folder() / "large.wav";
  GetParam().make(file);
  SoundPlayer& sound = player();
  ASSERT_TRUE(sound.hasAudio());
  for (int round = 0; round < 2; ++round) {
    for (int play = 0; play < 2; ++play) {
      EXPECT_LT(playTime(sound, file), kPlayReturns) << "round " << round << ", play " << play;
    }
    ASSERT_TRUE(settled(sound));
  }
  EXPECT_EQ(sound.decodeAttempts(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sound, SdlSoundLargeFiles,
                         ::testing::Values(LargeFile{"LargeSound", writeLargeSound},
                                           LargeFile{"LargeBrokenFile", writeLargeBrokenFile}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlSound, LargeSoundIsHeardWhenPlayedOnceReady) {
  const fs::path file = folder() / "large.wav";
  writeLargeSound(file);
  SoundPlayer& sound = player();
  sound.play(file.string());
  ASSERT_TRUE(settled(sound));
  std::this_thread::sleep_for(1s);  // a late start of the first play is long over
  EXPECT_LT(playTime(sound, file), kPlayReturns);
  std::this_thread::sleep_for(500ms);
  const auto samples = output();
  const std::size_t lastSecond = 44100 * 2;
  ASSERT_GT(samples.size(), lastSecond);
  EXPECT_GT(peakOf({samples.end() - static_cast<std::ptrdiff_t>(lastSecond), samples.end()}),
            static_cast<int>(32767 * kLargeLevel / 2));
}

TEST_F(SdlSound, BrokenFileIsDecodedAgainOnlyOnceItChanges) {
  const fs::path file = folder() / "blip.wav";
  writeLargeBrokenFile(file);
  SoundPlayer& sound = player();
  for (int play = 0; play < 3; ++play) {
    sound.play(file.string());
    ASSERT_TRUE(settled(sound));
  }
  EXPECT_EQ(sound.decodeAttempts(), 1);
  writeToneWav(file, kToneSeconds, 440.0, kAmplitude);
  sound.play(file.string());
  ASSERT_TRUE(settled(sound));
  EXPECT_EQ(sound.decodeAttempts(), 2);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(soundBursts(output(), kGapSamples), 1);
}

// A play whose sound is ready more than 250 ms after it is not heard late: the blip waits
// behind a large silent file that takes longer than that to decode.
TEST_F(SdlSound, SoundReadyTooLongAfterItsPlayIsNotHeard) {
  const fs::path large = folder() / "large.wav";
  const fs::path blip = folder() / "blip.wav";
  writeWav(large, kPhoneShape, kLargeSeconds, 0.0, 440.0, 0.0);
  writeToneWav(blip, kToneSeconds, 440.0, kAmplitude);
  SoundPlayer& sound = player();
  sound.play(large.string());
  sound.play(blip.string());
  const auto played = Clock::now();
  bool waitedTooLong = false;
  while (sound.loading()) {
    // Until a second decoding has begun, the blip is not ready.
    const auto now = Clock::now();
    waitedTooLong = waitedTooLong || (sound.decodeAttempts() < 2 && now - played > 300ms);
    ASSERT_LT(now - played, 30s);
    std::this_thread::sleep_for(2ms);
  }
  if (!waitedTooLong) {
    GTEST_SKIP() << "the large file was decoded too quickly to keep the blip waiting";
  }
  std::this_thread::sleep_for(300ms);
  sound.play(blip.string());
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(soundBursts(output(), kGapSamples), 1);
}

// Large sounds against the limits: 64 MB once decoded (converted where the mixer needs it) and
// 128 MB for the file itself, and 1024 MB for SDL's converter to work in. One over a limit is not
// played and one line says so, once, naming what was over, with the path on one line (a
// newline in a folder's name is said as \x0A). A large file whose samples fit is played.
struct OversizedFile {
  const char* name;
  WavShape shape;
  double seconds;
  const char* over;  // what the line says was over, or null where the sound is played
  const char* subfolder = "";
  const char* subfolderSaid = "";
  bool zeroBytes = false;  // samples all of zero bytes, written at once, rather than a tone
};

class SdlSoundOversized : public SdlSound, public ::testing::WithParamInterface<OversizedFile> {};

TEST_P(SdlSoundOversized, IsNotPlayedAndSaidOnceOnlyOverALimit) {
  const OversizedFile& oversized = GetParam();
  fs::create_directories(folder() / oversized.subfolder);
  const fs::path file = folder() / oversized.subfolder / "huge.wav";
  if (oversized.zeroBytes) {
    writeZeroWav(file, oversized.shape, oversized.seconds);
  } else {
    writeWav(file, oversized.shape, oversized.seconds, kToneSeconds, 440.0, kLargeLevel);
  }
  ::testing::internal::CaptureStderr();
  SoundPlayer& sound = player();
  bool settledEach = true;
  for (int play = 0; play < 3; ++play) {
    sound.play(file.string());
    settledEach = settled(sound) && settledEach;
  }
  std::this_thread::sleep_for(300ms);
  const int decodes = sound.decodeAttempts();
  const auto samples = output();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(settledEach);
  EXPECT_EQ(decodes, 1);
  ASSERT_GT(samples.size(), 4410u) << "the audio device ran";
  if (oversized.over == nullptr) {
    EXPECT_EQ(said, "");
    EXPECT_GT(peakOf(samples), static_cast<int>(32767 * kLargeLevel / 2));
    return;
  }
  const fs::path named = folder() / oversized.subfolderSaid / "huge.wav";
  EXPECT_EQ(said,
            "quorvane: sound " + named.string() + " is too large to play " + oversized.over + "\n");
  EXPECT_EQ(peakOf(samples), 0);
}

// 192-kHz 16-bit stereo shrinks to less than a quarter when converted, 8-bit mono at 4 MHz to
// a twentieth, though SDL's converter works in 16 times its size. The sizes below are in MB of
// 2^20 bytes, as the line counts them.
constexpr WavShape kStudioShape{192000, 2, 16};
constexpr WavShape kUltrasonicShape{4000000, 1, 8};

INSTANTIATE_TEST_SUITE_P(
    Sound, SdlSoundOversized,
    ::testing::Values(
        // 3.1 MB of samples, 67.3 MB converted.
        OversizedFile{"GrowsPastTheLimitWhenConverted", kPhoneShape, 400,
                      "(decoded it would take 68 MB, the limit is 64 MB)"},
        // 65.6 MB, already in the mixer's format.
        OversizedFile{"PastTheLimitWithoutConversion", WavShape{44100, 2, 16}, 390,
                      "(decoded it would take 66 MB, the limit is 64 MB)"},
        // A 67.4-MB file whose samples take 15.5 MB converted.
        OversizedFile{"LargeFileWhoseSamplesFit", kStudioShape, 92, nullptr},
        // 293 MB: not even read.
        OversizedFile{"FilePastItsLimit", kStudioShape, 400,
                      "(the file is 293 MB, the limit for a file is 128 MB)"},
        // 64.8 MB, 2.9 MB converted, but 1037.6 MB for the converter to work in.
        OversizedFile{
            .name = "PastWhatTheConverterCanWorkIn",
            .shape = kUltrasonicShape,
            .seconds = 17,
            .over = "(converting it would take 1038 MB, the limit for a conversion is 1024 MB)",
            .zeroBytes = true},
        OversizedFile{"InAFolderWithANewline", kPhoneShape, 400,
                      "(decoded it would take 68 MB, the limit is 64 MB)", "new\nline",
                      "new\\x0Aline"}),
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
  bool audioLeftRunning = false;
  {
    auto machine = testing::makeMachine();
    audio = machine->hasAudio();
    audioLeftRunning = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    for (int i = 0; i < 3; ++i) {
      machine->playSound((temp.path() / "blip.wav").string(), kSndAsync);
      machine->sleep(20);
    }
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (audio) GTEST_SKIP() << "this machine has a working " << GetParam() << " device";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("no audio device"), std::string::npos) << said;
  EXPECT_FALSE(audioLeftRunning) << "SDL's audio would go on looking for devices";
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

// A pipe that took a sound file's place after the loader looked at it: opening it to read
// would wait for a writer that never comes, and the loader with it.
TEST(SdlSoundDecoder, APipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
  testing::TempFolder temp;
  const fs::path pipe = temp.path() / "blip.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  auto done = std::make_shared<std::promise<bool>>();
  std::future<bool> refused = done->get_future();
  std::thread([done, path = pipe.string()] {
    const DecodedWav decoded = decodeWav(path, {44100, AUDIO_S16SYS, 2}, kSoundLimits);
    done->set_value(std::holds_alternative<Undecodable>(decoded));
  }).detach();  // left behind, should it hang, so that the test itself can fail
  ASSERT_EQ(refused.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_TRUE(refused.get());
}

}  // namespace
}  // namespace quorvane::sdl
