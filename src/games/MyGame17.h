#pragma once
// Sound sequence memory (game 17): two to four picture keys, each with its own note. The game plays
// a sequence, one key swelling as its note sounds; the keys vanish for a second (and change places
// at the longest sequences), then the player clicks them in the same order. The sequence grows by
// one note after a right answer and shrinks by one after a wrong one, within the level's bounds.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "play/Framework.h"

namespace tessaly {

class MyGame17 final : public MiniGame {
public:
    static constexpr int kMaxKeys = 4;
    static constexpr int kMaxNotes = 7;
    static constexpr int kPictures = 19;  // 0.bmp .. 18.bmp, each with its sound 0.ogg .. 18.ogg
    static constexpr int kKeySize = 100;
    // GameDate.cfg: the keys' top-left corners, (layout 0..2, key 0..3, coordinate 0..1), the
    // layout index fastest.
    static constexpr int kKeyPosEntries = 24;
    using KeyPlaces = std::array<int32_t, kKeyPosEntries>;
    static constexpr int KeyPosIndex(int layout, int key, int coordinate) {
        return layout + 3 * key + 12 * coordinate;
    }

    explicit MyGame17(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void EventCase(int& slot) override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    // True when key i shows the same picture as one of the keys before it.
    bool CaseShowPic(int i) const;
    void CheckAnswer(int button);

    // Reads the 24 places. Places the file does not hold are 0; every place is kept within 16 bits so
    // that no key arithmetic can overflow. True when the file held all of them.
    static bool ReadGameDate(const std::string& path, KeyPlaces& keyPos);
    // The same through a buffer whose room is kept, for the read at every question.
    static bool ReadGameDate(const std::string& path, KeyPlaces& keyPos, std::string& buffer);
    // The centres of the keys in the order of the notes: the clicks that answer right.
    std::vector<std::pair<int, int>> RightClicks() const;

    // Top-left corner of key i in the layout in use.
    int KeyX(int i) const { return keyPos_[KeyPosIndex(keyMax_ - 1, i, 0)]; }
    int KeyY(int i) const { return keyPos_[KeyPosIndex(keyMax_ - 1, i, 1)]; }

    int KeyMax() const { return keyMax_; }
    int SeqMax() const { return seqMax_; }
    const std::array<int32_t, kMaxKeys>& KeyPicture() const { return keyPicture_; }
    const std::array<int32_t, kMaxKeys>& KeyZoom() const { return keyZoom_; }
    const std::array<int32_t, kMaxNotes>& Sequence() const { return sequence_; }
    int PlayedCount() const { return playedCount_; }
    int AnsweredCount() const { return answeredCount_; }
    bool KeysVisible() const { return keysVisible_; }
    bool AtCap() const { return atCap_; }
    const KeyPlaces& KeyPos() const { return keyPos_; }

private:
    void ShuffleKeys();

    KeyPlaces keyPos_{};
    std::string datePath_, dateBytes_;
    int keyMax_ = 1;
    int seqMax_ = 1;
    std::array<int32_t, kMaxKeys> keyPicture_{};
    std::array<int32_t, kMaxKeys> keyZoom_{100, 100, 100, 100};
    std::array<int32_t, kMaxNotes> sequence_{};
    int playedCount_ = 0;
    int answeredCount_ = 0;
    bool keysVisible_ = false;
    bool atCap_ = false;
    bool questionTraced_ = false;
};

}  // namespace tessaly
