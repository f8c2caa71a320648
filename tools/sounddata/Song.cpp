#include "tools/sounddata/Song.h"

#include <string>
#include <vector>

#include "tools/sounddata/Instruments.h"
#include "tools/sounddata/Score.h"

namespace vantrel {

namespace song {

namespace {

// Instrument slots.
constexpr int Bass = 1, Lead = 2, Keys = 3, Kick = 4, Snare = 5, SoftSnare = 6, Hat = 7, SoftHat = 8,
              OpenHat = 9, HeldKeys = 10;

constexpr int EffectPatternBreak = 0xD;
constexpr int EffectSpeedTempo = 0xF;
constexpr int SneakTempo = 120;
constexpr int ChaseTempo = 132;

// The player sends channels 0 and 3 to the left and 1 and 2 to the right. The
// bass keeps to the left and the drums to the right; the lead and the keys take
// the other two channels by turns, as each section's layout says.
constexpr int BassChannel = 0;
constexpr int DrumChannel = 2;
constexpr int LeftChannel = 3;
constexpr int RightChannel = 1;

// Over off-beat stabs the keys are on the left, and the kick and the snare on
// the beats between the stabs are doubled on their channel: the beat is heard
// in the middle, the lead on the right. Held chords leave no room for the beat,
// so under them the lead moves to the left beside the bass and the chords to
// the right beside the drums. Either way neither side has the beat and the tune
// to itself.
enum class Layout { Stabs, Held };

// The voices, with the volume their instrument starts its notes at.
struct Voices {
    score::Voice bass, lead, keys;
};
Voices voices(Layout layout, const std::vector<modwriter::Instrument>& instruments) {
    auto volume = [&instruments](int slot) { return instruments[static_cast<size_t>(slot - 1)].volume; };
    const bool stabs = layout == Layout::Stabs;
    Voices v;
    v.bass = {BassChannel, Bass, 0x44, 0x20, 0x02, 0x06, volume(Bass), 0x04};
    v.lead = {stabs ? RightChannel : LeftChannel, Lead, 0x53, 0x10, 0x02, 0x06, volume(Lead), 0x04};
    // A stab must be gone within its second row, which may have only 5 ticks
    // (4 slides of 7 take the 28 of the keys to nothing).
    const int keys = stabs ? Keys : HeldKeys;
    v.keys = {stabs ? LeftChannel : RightChannel, keys, 0x44, 0x20, 0x02, 0x07, volume(keys), 0x04};
    return v;
}

// The kick and the snare of a drum bar that fall on its beats, the rest left
// out: what is doubled between the stabs.
std::string beatOf(const char* bar) {
    std::string beat(bar);
    for (size_t i = 0; i < beat.size(); ++i)
        if (i % 4 != 0 || (beat[i] != 'K' && beat[i] != 'S')) beat[i] = '-';
    return beat;
}

score::DrumKit drumKit() {
    score::DrumKit kit;
    kit.channel = DrumChannel;
    kit.kick = Kick;
    kit.snare = Snare;
    kit.softSnare = SoftSnare;
    kit.hat = Hat;
    kit.softHat = SoftHat;
    kit.openHat = OpenHat;
    kit.drumNote = instruments::DrumNote;
    kit.cymbalNote = instruments::CymbalNote;
    return kit;
}

// One pattern as four parts of a few bars each (a bar is 16 rows).
struct Section {
    std::vector<const char*> bass, lead, keys, drums;
    Layout layout = Layout::Stabs;
    int tempo = 0;      // set on the first row when not 0
    bool swing = true;  // rows alternate 7 and 5 ticks; otherwise 6 each
    int breakAfterRow = -1;  // a pattern break on this row
};

// Bass figures, one bar each.
const char* const BassDm = "D-1/3. r/1 D-1/2. F-1/2. A-1/2 G#1/2 G-1/2 F-1/2";
const char* const BassDmUp = "D-1/3. r/1 D-1/2. F-1/2. A-1/2 A#1/2 B-1/2 C#2/2";
const char* const BassGm = "G-1/3. r/1 G-1/2. A#1/2. D-2/2 C#2/2 C-2/2 A#1/2";
const char* const BassA7 = "A-1/3. r/1 A-1/2. C#2/2. E-2/2 G-2/2 E-2/2 C#2/2";

// Keys: a stab on the off-beat of every beat.
const char* const StabsDm = "r/2 D-1:m/2! r/2 D-1:m/2! r/2 D-1:m/2! r/2 D-1:m/2!";
const char* const StabsGm = "r/2 G-1:m/2! r/2 G-1:m/2! r/2 G-1:m/2! r/2 G-1:m/2!";
const char* const StabsA7 = "r/2 A-1:7/2! r/2 A-1:7/2! r/2 A-1:7/2! r/2 A-1:7/2!";

// Drum bars.
const char* const Footsteps = "K-h-H-h-K-h-H-hh";
const char* const Backbeat = "K-h-S-h-K-h-S-h-";
const char* const Groove = "K-h-S-h-K-KhS-hs";
const char* const GrooveOpen = "K-h-S-h-K-h-S-O-";
const char* const Fill = "K-h-S-h-KsSsSSSS";
const char* const ShortFill = "K-h-S-h-K-h-SsSS";
const char* const Drive = "K-hhS-hhK-hhS-hh";
const char* const DriveFill = "K-hhS-hhK-SsSSSS";

std::vector<Section> sections() {
    std::vector<Section> list;

    // 0: intro. Footsteps: the bass, a soft kick and the hats, the lead on tiptoe,
    // the band joining in.
    list.push_back({{BassDm, BassDm, BassDm, BassDmUp},
                    {"r/6 D-3/1. r/1 D-3/1. r/7", "r/6 D-3/1. r/1 D-3/1. r/3 C#3/1. r/3", "r/6 D-3/1. r/1 F-3/1. r/3 E-3/1. r/3",
                     "r/12 A-2/2. C#3/2."},
                    {"r/16", "r/16", StabsDm, StabsDm},
                    {Footsteps, Footsteps, Backbeat, Fill},
                    Layout::Stabs,
                    SneakTempo});

    // 1: the tune, first time.
    list.push_back({{BassDm, BassDm, BassGm, BassA7},
                    {"A-2/4. D-3/2 C#3/2 D-3/4~ x/4", "F-3/2 E-3/2 D-3/2 C-3/2 A-2/6~ x/2",
                     "G-2/2 A#2/2 D-3/4~ C-3/2 A#2/2 A-2/2 G-2/2", "A-2/4 C#3/4^ E-3/4~ G-3/4>"},
                    {StabsDm, StabsDm, StabsGm, StabsA7},
                    {Groove, Groove, Groove, ShortFill},
                    Layout::Stabs});

    // 2: the tune, answered and brought home.
    list.push_back({{BassDm, BassDm, BassGm, BassA7},
                    {"A-2/4. D-3/2 C#3/2 D-3/2 F-3/2 E-3/4~", "D-3/2 C-3/2 A-2/4~ x/4 F-2/2 G-2/2",
                     "A#2/4 A-2/2 G-2/2 D-3/6~ x/2", "C#3/4 E-3/2 C#3/2 D-3/8+"},
                    {StabsDm, StabsDm, StabsGm, StabsA7},
                    {Groove, Groove, Groove, Fill},
                    Layout::Stabs});

    // 3: the middle, higher, over held chords and a walking bass.
    list.push_back({{"A#1/4> F-1/4> A#1/4> D-2/4>", "G-1/4> D-1/4> G-1/4> A#1/4>", "E-1/4> G-1/4> A#1/4> E-1/4>",
                     "A-1/4> C#2/4> E-2/4> C#2/4>"},
                    {"F-3/6~ E-3/2 D-3/4 A#2/4", "G-3/6~ F-3/2 D-3/4 A#2/4", "E-3/4 G-3/4 A#3/4~ A-3/4",
                     "A-3/2 G-3/2 F-3/2 E-3/2 C#3/4~ E-3/4>"},
                    {"A#1:M/16", "G-1:m/16", "E-1:dim/16", "A-1:7/16"},
                    {GrooveOpen, GrooveOpen, GrooveOpen, ShortFill},
                    Layout::Held});

    // 4: the middle again, climbing into the chase; the lead and the chord let go
    // at the end, for the tune puts other parts on their channels.
    list.push_back({{"A#1/4> F-1/4> A#1/4> D-2/4>", "G-1/4> D-1/4> G-1/4> A#1/4>", "E-1/4> G-1/4> A#1/4> E-1/4>",
                     "A-1/4> C#2/4> E-2/4> C#2/4>"},
                    {"F-3/6~ G-3/2 A-3/4 F-3/4", "G-3/6~ A-3/2 A#3/4 G-3/4", "E-3/4 G-3/4 A#3/2 A-3/2 G-3/2 E-3/2",
                     "C#3/4 E-3/4 A-3/6~ x/2"},
                    {"A#1:M/16", "G-1:m/16", "E-1:dim/16", "A-1:7/14 x/2"},
                    {GrooveOpen, GrooveOpen, GrooveOpen, Fill},
                    Layout::Held});

    // 5 and 6: the chase, straight and faster, down D, C, B flat, A.
    const std::vector<const char*> chaseBass = {
        "D-1/2. D-2/2. D-1/2. D-2/2. D-1/2. D-2/2. D-1/2. D-2/2.",
        "C-1/2. C-2/2. C-1/2. C-2/2. C-1/2. C-2/2. C-1/2. C-2/2.",
        "A#1/2. F-1/2. A#1/2. F-1/2. A#1/2. F-1/2. A#1/2. F-1/2.",
        "A-1/2. E-1/2. A-1/2. E-1/2. A-1/2. E-1/2. A-1/2. E-1/2."};
    const std::vector<const char*> chaseKeys = {
        "r/2 D-1:m/2! r/2 D-1:m/2! r/2 D-1:m/2! r/2 D-1:m/2!", "r/2 C-1:M/2! r/2 C-1:M/2! r/2 C-1:M/2! r/2 C-1:M/2!",
        "r/2 A#1:M/2! r/2 A#1:M/2! r/2 A#1:M/2! r/2 A#1:M/2!", "r/2 A-1:M/2! r/2 A-1:M/2! r/2 A-1:M/2! r/2 A-1:M/2!"};
    list.push_back({chaseBass,
                    {"D-3/2. D-3/2. r/2 D-3/2. F-3/2. r/2 E-3/2. D-3/2.",
                     "C-3/2. C-3/2. r/2 C-3/2. E-3/2. r/2 D-3/2. C-3/2.",
                     "A#2/2. A#2/2. r/2 A#2/2. D-3/2. r/2 C-3/2. A#2/2.", "A-2/16%"},
                    chaseKeys,
                    {Drive, Drive, Drive, DriveFill},
                    Layout::Stabs,
                    ChaseTempo,
                    false});
    list.push_back({chaseBass,
                    {"A-3/2. A-3/2. r/2 A-3/2. G-3/2. r/2 F-3/2. E-3/2.",
                     "G-3/2. G-3/2. r/2 G-3/2. F-3/2. r/2 E-3/2. C-3/2.",
                     "F-3/2. F-3/2. r/2 F-3/2. E-3/2. r/2 D-3/2. A#2/2.", "A-2/14% x/2"},
                    chaseKeys,
                    {Drive, Drive, Drive, DriveFill},
                    Layout::Stabs,
                    0,
                    false});

    // 7: the turnaround, two bars walking down to the dominant, then back to
    // the top of the song. The lead and the chord are let go before the top,
    // which starts without them: nothing rings on into it.
    list.push_back({{"D-2/4> C#2/4> C-2/4> B-1/4>", "A#1/4> A-1/4> A-1/2. r/2 A-1/2. C#2/2."},
                    {"D-3/8+ x/8", "r/4 E-3/2. r/2 C#3/2. r/2 A-2/2~ x/2"},
                    {"D-1:m/16", "A-1:7/13 x/3"},
                    {"K---S---K---S---", "K---S---KsSsSSSS"},
                    Layout::Held,
                    SneakTempo,
                    true,
                    31});
    return list;
}

bool writeSection(const Section& section, const std::vector<modwriter::Instrument>& instruments,
                  modwriter::Pattern& pattern, std::string& error) {
    score::PatternWriter writer(pattern);
    const Voices v = voices(section.layout, instruments);
    const int rows = section.breakAfterRow >= 0 ? section.breakAfterRow + 1 : modwriter::Rows;
    auto part = [&](const std::vector<const char*>& bars, auto write) {
        int row = 0;
        for (const char* bar : bars) row = write(row, bar);
        if (writer.error().empty() && row != rows)
            error = "a part fills " + std::to_string(row) + " rows instead of " + std::to_string(rows);
    };
    part(section.bass, [&](int row, const char* bar) { return writer.melody(v.bass, row, bar); });
    part(section.lead, [&](int row, const char* bar) { return writer.melody(v.lead, row, bar); });
    part(section.keys, [&](int row, const char* bar) { return writer.chords(v.keys, row, bar); });
    const score::DrumKit kit = drumKit();
    part(section.drums, [&](int row, const char* bar) { return writer.drums(kit, row, bar); });
    if (section.layout == Layout::Stabs) {
        score::DrumKit beat = kit;
        beat.channel = v.keys.channel;
        part(section.drums, [&](int row, const char* bar) { return writer.drums(beat, row, beatOf(bar)); });
    }

    // The drums' effect column is the one most often free, the lead's the least.
    const int order[modwriter::Channels] = {DrumChannel, BassChannel, v.keys.channel, v.lead.channel};
    if (section.tempo) writer.global(0, EffectSpeedTempo, section.tempo, order);
    for (int row = 0; row < rows; ++row) {
        if (section.swing)
            writer.global(row, EffectSpeedTempo, row % 2 == 0 ? 7 : 5, order);
        else if (row == 0)
            writer.global(row, EffectSpeedTempo, 6, order);
    }
    if (section.breakAfterRow >= 0) writer.global(section.breakAfterRow, EffectPatternBreak, 0, order);
    if (!writer.error().empty()) error = writer.error();
    return error.empty();
}

}  // namespace

modwriter::Module compose(std::string& error) {
    modwriter::Module module;
    module.title = "Night Caper";
    module.instruments = {instruments::bass(),
                          instruments::lead(),
                          instruments::keys("keys", 28),
                          instruments::kick(),
                          instruments::snare("snare", 54),
                          instruments::snare("snare soft", 24),
                          instruments::hiHat("hat", 38, 0.05),
                          instruments::hiHat("hat soft", 20, 0.05),
                          instruments::hiHat("hat open", 30, 0.3),
                          // Held chords, as loud on the right as the lead they
                          // face on the left.
                          instruments::keys("keys held", 46)};
    for (const Section& section : sections()) {
        module.patterns.emplace_back();
        if (!writeSection(section, module.instruments, module.patterns.back(), error)) {
            error = "pattern " + std::to_string(module.patterns.size() - 1) + ": " + error;
            return {};
        }
    }
    // Intro, the tune twice, the middle twice, the tune twice, the chase, the
    // turnaround; then the song starts again.
    module.orders = {0, 1, 2, 3, 4, 1, 2, 5, 6, 7};
    return module;
}

}  // namespace song

}  // namespace vantrel
