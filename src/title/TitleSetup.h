#pragma once
// The title process's set-up: sounds, settings, avatars, buttons, the scene's pictures and music.

namespace tessaly {

struct Program;
class GameTitle;

// Prepares a new title scene and shows the first screen's buttons.
void EnterTitle(Program& p, GameTitle& title);
// After a finished series: the player menu of the series' player, with the chart growing.
void ShowSeriesResult(Program& p, GameTitle& title);
// The title scene of a title process (SceneId 9998 or 9999) with its set-up.
void EnterTitleScene(Program& p);

}  // namespace tessaly
