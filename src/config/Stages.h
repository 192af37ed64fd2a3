#pragma once
// Stage packs: zip archives that dress a game with a background, tiles, highlight overlays and
// music. The table lists the packs of stages.cfg (entries 100 up) and unlisted archives (400 up);
// one selectable pack is picked at random and loaded in nine steps, one per frame.
#include <string>
#include <vector>

namespace tessaly {

struct Program;
class CGDISurface;

inline constexpr int kStageEntries = 500;

void BuildStageTable(Program& p);
// Index 100..499 of the first entry with that name (ignoring case), or -1.
int FindStage(const Program& p, const std::string& name);
void CountStages(Program& p);
void PickStage(Program& p);
// The files a stage pack holds, the only ones unpacked from its archive: the settings, the pictures
// and the music under each name it may have.
const std::vector<std::string>& StagePackFiles();
// Sub-steps 0..8: unpack, music, tiles, alpha tiles, overlays, stretch, compose, (nothing), clean-up.
void LoadStagePart(Program& p, const std::string& stageId, int subStep);
// Scales the whole source onto the whole target.
void StretchSurface(const CGDISurface& source, CGDISurface& target);

}  // namespace tessaly
