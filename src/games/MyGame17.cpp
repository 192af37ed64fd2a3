#include "games/MyGame17.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/Program.h"
#include "core/TextFile.h"
#include "platform/Files.h"
#include "play/GameDataFile.h"
#include "play/PackSounds.h"
#include "play/QuestionClock.h"
#include "play/RandomDraws.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

// The game's own events.
constexpr int kInputEvent = 50;    // InputOpen := value <> 0
constexpr int kZoomEvent = 51;     // KeyZoom(value) := remark
constexpr int kClockEvent = 52;    // the question's clock starts
constexpr int kPlayedEvent = 53;   // one more note demonstrated
constexpr int kVisibleEvent = 54;  // KeysVisible := value <> 0
constexpr int kShuffleEvent = 55;  // the keys change places

// Event surfaces.
constexpr int kFirstPicture = 100;
constexpr int kNoteMask = 120, kNoteGrey = 121, kNoteOrange = 122, kNoteGold = 123;
constexpr int kListenStrip = 124, kListenMask = 125, kAnswerStrip = 126, kAnswerMask = 127;

// The row of note symbols, centred on x 360, and the instruction strip.
constexpr int kNoteY = 380, kNoteWidth = 60, kNoteHeight = 72;
constexpr int kStripX = 44, kStripY = 100, kStripWidth = 632, kStripHeight = 48;

// A swell: ten frames, 110 % up to 150 % and back to 100 %.
constexpr int kSwellSteps = 10;
int SwellZoom(int step) {
    return 100 + 10 * (step <= 5 ? step : 10 - step);
}

// A zoom outside this range can only come from a damaged event; it would draw nothing useful.
constexpr int kLowestZoom = 10, kHighestZoom = 400;

// The picture draw keeps its rule (draw again while the picture is taken) with a bound, so that a
// generator stuck on taken pictures cannot hang the frame.
constexpr int kPictureTries = 1000;

// The zoom factor as the blit reads it: 150 -> "1.5", 105 -> "1.05", 100 -> "1".
std::string ZoomText(int zoom) {
    const int whole = zoom / 100, part = zoom % 100;
    std::string text = std::to_string(whole);
    if (part == 0) return text;
    text += '.';
    text += static_cast<char>('0' + part / 10);
    if (part % 10 != 0) text += static_cast<char>('0' + part % 10);
    return text;
}

bool ReadInteger(const std::string& text, int& value) {
    const std::string t = TrimSpaces(text);
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc{} && end == t.data() + t.size();
}

}  // namespace

bool MyGame17::ReadGameDate(const std::string& path, KeyPlaces& keyPos) {
    std::string buffer;
    return ReadGameDate(path, keyPos, buffer);
}

bool MyGame17::ReadGameDate(const std::string& path, KeyPlaces& keyPos, std::string& buffer) {
    ReadFileBytesInto(path, kMaxTextFileBytes, buffer);
    GameDataFile file(std::move(buffer), CodePage::Cp1252);
    keyPos.fill(0);
    const bool whole = file.I32s(keyPos);
    for (int32_t& v : keyPos)
        v = std::clamp<int32_t>(v, INT16_MIN, INT16_MAX);
    buffer = std::move(file).TakeBytes();
    return whole;
}

void MyGame17::GameInit() {
    GameInitPrologue();
    for (int n = 0; n < kPictures; ++n)
        LoadPackPicture(kFirstPicture + n, std::to_string(n) + ".bmp");
    LoadPackSounds(p, kPictures);  // picture n sounds as entry n + 20
    for (int k = 0; k < 4; ++k)
        LoadPackPicture(kListenStrip + k, "txt" + std::to_string(k) + ".bmp");
    LoadPackPicture(kNoteMask, "note.bmp");
    for (int s : {kNoteGrey, kNoteOrange, kNoteGold})
        DrawOp(12, 0, 0, 0, 0, kNoteHeight, kNoteWidth, s, 0, 0);
    AddEvent(p, 2, 14, std::to_string(kNoteGrey), 0, -1, 0, 0, 0, 0, 0, 0, 160, 160, 160);
    AddEvent(p, 2, 14, std::to_string(kNoteOrange), 0, -1, 0, 0, 0, 0, 0, 0, 255, 135, 0);
    AddEvent(p, 2, 14, std::to_string(kNoteGold), 0, -1, 0, 0, 0, 0, 0, 0, 255, 216, 0);
    datePath_ = p.GameDir + "GameDate.cfg";
    ReadGameDate(datePath_, keyPos_, dateBytes_);
}

void MyGame17::RubricInit() {
    answeredCount_ = 0;
    playedCount_ = 0;
    questionTraced_ = false;
    ReadGameDate(datePath_, keyPos_, dateBytes_);  // also undoes the last question's shuffle
    const PlayStateType& s = p.PlayState;
    // Four keys, three layouts and seven notes are all there is room for.
    const int level = std::clamp(s.Level, 0, 2);
    keyMax_ = level + 1;

    if (s.ResultCount < 1) {
        seqMax_ = level + 1;
        atCap_ = false;
    } else {
        const int last =
            s.ResultCount <= static_cast<int>(s.Results.size()) ? s.Results[s.ResultCount - 1] : 0;
        if (last == 1) {
            seqMax_ += 1;
            const int cap = level == 2 ? 6 : level + 3;
            if (seqMax_ > cap) {
                seqMax_ = cap;
                atCap_ = true;
            }
        } else if (last == -1) {
            seqMax_ = std::max(seqMax_ - 1, level + 1);
            atCap_ = false;
        }
        // A third key joins at level 0 for the longest sequences.
        if (seqMax_ > level + 2 && keyMax_ == 1) keyMax_ = 2;
    }

    for (int i = 0; i <= keyMax_; ++i) {
        const bool drawn = DrawUntilFits(kPictureTries, [&] {
            keyPicture_[i] = kPictures - 1 - Int(p.Rnd() * kPictures);
            return !CaseShowPic(i);
        });
        if (!drawn) {
            keyPicture_[i] = 0;
            while (CaseShowPic(i))
                keyPicture_[i] += 1;
        }
        keyZoom_[i] = 100;
    }

    const int f = p.GameFPS;
    for (int i = 0; i <= seqMax_; ++i) {
        sequence_[i] = keyMax_ - Int(p.Rnd() * (keyMax_ + 1));
        // One redraw only: a repeated note stays possible.
        if (i > 0 && sequence_[i] == sequence_[i - 1]) sequence_[i] = keyMax_ - Int(p.Rnd() * (keyMax_ + 1));
        for (int l = 1; l <= kSwellSteps; ++l) {
            AddEvent(p, kZoomEvent, sequence_[i], std::to_string(SwellZoom(l)),
                     f * (i + 1) + (f * l) / 20 - f / 2);
        }
        AddEvent(p, 4, keyPicture_[sequence_[i]] + kFirstPackSound, "", f * (i + 1) - f / 2);
        AddEvent(p, kPlayedEvent, 0, "", f * (i + 1) - f / 2);
    }

    p.PlayState.TimeLimit = p.SeriesLevel == 99 ? 30000 : (seqMax_ + 3) * 1000;
    keysVisible_ = true;
    p.InputOpen = false;

    // After the last note the keys vanish for a second (changing places meanwhile at the cap), then
    // come back as input opens and the clock starts.
    const int t = f * (seqMax_ + 2);
    AddEvent(p, kInputEvent, -1, "", t + f / 2);
    AddEvent(p, kClockEvent, 0, "", t + f / 2);
    AddEvent(p, kVisibleEvent, 0, "", t - f / 2);
    if (atCap_) AddEvent(p, kShuffleEvent, 0, "", t - f / 2);
    AddEvent(p, kVisibleEvent, -1, "", t + f / 2);
    // The time display keeps the last question's value until the clock starts.
    p.MarkState = 0;
    AddEvent(p, 5, 0, "", 0);
}

void MyGame17::DrawRubric() {
    DrawRubricCommon();
    for (int i = 0; i <= seqMax_; ++i) {
        const int colour = i < answeredCount_ ? kNoteGold : i < playedCount_ ? kNoteOrange : kNoteGrey;
        DrawOp(5, 330 - 40 * seqMax_ + 80 * i, kNoteY, 0, 0, kNoteHeight, kNoteWidth, 0, colour, kNoteMask,
               "32");
    }
    if (!keysVisible_) return;
    for (int i = 0; i <= keyMax_; ++i) {
        const int grow = (keyZoom_[i] - 100) / 2;  // the key grows about its centre
        DrawOp(2, KeyX(i) - grow, KeyY(i) - grow, 0, 0, kKeySize, kKeySize, 0, kFirstPicture + keyPicture_[i],
               0, ZoomText(keyZoom_[i]));
    }
    const bool answering = p.InputOpen || p.MarkState != 0;
    DrawOp(5, kStripX, kStripY, 0, 0, kStripHeight, kStripWidth, 0, answering ? kAnswerStrip : kListenStrip,
           answering ? kAnswerMask : kListenMask, "32");
    // The mark shows only with the keys.
    DrawRubricMark();
}

void MyGame17::EventCase(int& slot) {
    if (slot < 0 || slot >= kEventSlots) return;
    const G_Event& e = p.EventTable[slot];
    switch (e.EventType) {
        case kInputEvent:
            p.InputOpen = e.EventValue != 0;
            // A bot learns the clicks once they count, after any shuffle.
            if (p.InputOpen && !questionTraced_) {
                questionTraced_ = true;
                if (p.trace.On()) TraceQuestion(RightClicks());
            }
            break;
        case kZoomEvent: {
            int zoom = 0;
            if (e.EventValue >= 0 && e.EventValue < kMaxKeys && ReadInteger(e.EventRemark, zoom))
                keyZoom_[e.EventValue] = std::clamp(zoom, kLowestZoom, kHighestZoom);
            break;
        }
        case kClockEvent:
            StartQuestionClock(p);
            break;
        case kPlayedEvent:
            playedCount_ += 1;
            break;
        case kVisibleEvent:
            keysVisible_ = e.EventValue != 0;
            break;
        case kShuffleEvent:
            ShuffleKeys();
            break;
        default:
            break;
    }
}

void MyGame17::ShuffleKeys() {
    const int layout = keyMax_ - 1;
    for (int i = 0; i <= keyMax_; ++i) {
        const int g = keyMax_ - Int(p.Rnd() * (keyMax_ + 1));
        SwapValues(keyPos_[KeyPosIndex(layout, i, 0)], keyPos_[KeyPosIndex(layout, g, 0)]);
        SwapValues(keyPos_[KeyPosIndex(layout, i, 1)], keyPos_[KeyPosIndex(layout, g, 1)]);
    }
}

void MyGame17::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    if (!p.InputOpen) return;
    for (int i = 0; i <= keyMax_; ++i) {
        if (MouseInRect(p, KeyX(i), KeyX(i) + kKeySize, KeyY(i), KeyY(i) + kKeySize)) p.CursorWanted = 1;
    }
}

void MyGame17::OfferKeyTargets(KeyTargets& targets) const {
    for (int i = 0; i <= keyMax_; ++i)
        AddKeyTarget(targets, i, KeyX(i), KeyX(i) + kKeySize, KeyY(i), KeyY(i) + kKeySize);
}

void MyGame17::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

bool MyGame17::CaseShowPic(int i) const {
    for (int j = 0; j < i; ++j) {
        if (keyPicture_[i] == keyPicture_[j]) return true;
    }
    return false;
}

void MyGame17::CheckAnswer(int button) {
    if (button != 1 || !p.InputOpen) return;
    const int f = p.GameFPS;
    for (int c = 0; c <= keyMax_; ++c) {
        if (!MouseInRect(p, KeyX(c), KeyX(c) + kKeySize, KeyY(c), KeyY(c) + kKeySize)) continue;
        if (c != sequence_[answeredCount_]) {
            BookAnswer(false, f);
            return;
        }
        // Each right click swells its key on its own, however fast the clicks come.
        for (int l = 1; l <= kSwellSteps; ++l)
            AddEvent(p, kZoomEvent, c, std::to_string(SwellZoom(l)), (l * f) / 20);
        AddEvent(p, 4, keyPicture_[c] + kFirstPackSound, "", 0);
        answeredCount_ += 1;
        if (answeredCount_ > seqMax_) BookAnswer(true, f);
        return;
    }
}

std::vector<std::pair<int, int>> MyGame17::RightClicks() const {
    std::vector<std::pair<int, int>> clicks;
    for (int i = 0; i <= seqMax_; ++i) {
        const int k = sequence_[i];
        clicks.emplace_back(KeyX(k) + kKeySize / 2, KeyY(k) + kKeySize / 2);
    }
    return clicks;
}

}  // namespace tessaly
