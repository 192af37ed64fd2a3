/*
 * Connects the engine loop to the window, the sound device and the scene. The engine calls
 * PumpMessages to turn window events, scripted events, signals and timers into handler calls, then
 * GameRefresh to compose the next frame, and WaitForMessages to spend the time left. Nearly all
 * state lives in the shared Program: handlers change it, and the next frame draws from it. Mouse
 * positions are converted to the 720 by 540 picture before a scene sees them, whatever size the
 * picture is shown at. Leaving goes through NoAskToExit, which saves first and then stops the
 * loop; GameExit frees the window and sound afterwards.
 */
#include "app/MainWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Loader.h"
#include "app/VersionCheck.h"
#include "audio/Sound.h"
#include "config/Settings.h"
#include "gfx/PixelOps.h"
#include "gfx/Text.h"
#include "platform/Audio.h"
#include "platform/EndSignals.h"
#include "platform/GtkSupport.h"
#include "platform/Picture.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "play/AnswerTimes.h"
#include "play/Framework.h"
#include "play/KeyHints.h"
#include "play/Profiles.h"
#include "play/Results.h"
#include "title/AvatarWindow.h"
#include "ui/EventQueue.h"
#include "ui/MsgBox.h"

namespace tessaly {

namespace {

constexpr int kStripHeight = 1;  // the collapsed strip below the picture

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// What can answer a question; pointer moves only aim.
bool IsPlayerInput(WindowEvent::Type type) {
    using T = WindowEvent::Type;
    return type == T::MouseDown || type == T::MouseUp || type == T::DoubleClick || type == T::Key ||
           type == T::Text;
}

}  // namespace

MainWindow::MainWindow(Program& p) : p_(p), engine_(p, *this) { p_.shell = this; }

// Program outlives this object and holds plain pointers into it, so they are cleared here. The
// shell pointer is cleared only if it still names this window.
MainWindow::~MainWindow() {
    if (p_.shell == this) p_.shell = nullptr;
    p_.window = nullptr;
    p_.audio = nullptr;
}

// Fails only when the SDL window cannot be made. Missing sound is reported on stderr and the game
// goes on without it. The clock must already be set in Program, because creating the engine's
// screen reads it.
bool MainWindow::Load(std::string& error) {
    if (p_.Options.Headless) {
        window_ = CreateHeadlessWindow(p_.GameWidth, p_.GameHeight + kStripHeight);
    } else {
        window_ = CreateSdlWindow(p_.GameWidth, p_.GameHeight + kStripHeight, error);
        if (!window_) return false;
    }
    p_.window = window_.get();
    p_.AskToExit = true;
    std::string noSound;
    audio_ = OpenAudioDevice(!p_.Options.Headless, &noSound);
    if (!p_.Options.Headless && !noSound.empty()) {
        std::fprintf(stderr, "tessaly: no sound (%s); the game plays silently\n", noSound.c_str());
    }
    p_.audio = audio_.get();
    engine_.Create(p_.GameWidth, p_.GameHeight);
    shots_ = p_.Options.Shots;
    return true;
}

void MainWindow::ShowMain() {
    window_->SetCaption(p_.LangText[11]);
    if (std::optional<Picture> icon = LoadPicture(p_.PicturePath + "icon.bmp")) window_->SetIcon(*icon);
    channel_.Listen(p_.LangText[11], p_.ProgramFolder);
    window_->Show();
    // Maximizing, minimizing and fullscreen come after Show, and OnResize last, so the picture's
    // size and place are worked out from the state the window ended up in.
    if (p_.MainWindowState == WindowState::Maximized) window_->Maximize();
    if (p_.MainWindowState == WindowState::Minimized) window_->Minimize();
    if (p_.Fullscreen) window_->SetFullscreen(true);
    OnResize();
}

// ---------------------------------------------------------------- frame composition

void MainWindow::GameRefresh() {
    // Returning here leaves FrameCount and both back buffers untouched, so a suspended window
    // composes nothing.
    if (p_.Suspended) return;
    UpdateStandStill();
    // Swaps the two back buffers: from 0 the index goes to -1 and from -1 back to 0. The engine
    // presents Surfaces[3 + BackIndex], so slots 3 and 2 take turns and the other one still holds
    // the previous frame.
    p_.BackIndex = std::abs(p_.BackIndex) - 1;
    p_.FrameCount += 1;
    // FrameCount has already advanced, but neither the scene's GameLoop nor ProcessEvents runs
    // while the clock is held.
    if (p_.PlayClock.Held()) {
        // The game's last frame stays as it was; only the box over it moves.
        p_.CurrentBackBuffer().FastBlt(stillFrame_, 0, 0);
        if (p_.MsgBoxOpen) DrawMsgBox(p_);
        DrawTextBox();
        AfterFrame();
        return;
    }
    Scene* scene = p_.CurrentScene.get();
    switch (p_.SceneState) {
        case 0:
            DrawLoadingScreen();
            LoadStep(p_);
            break;
        case 1:
            p_.CurrentBackBuffer().FastBlt(p_.Surfaces[5], 0, 0);
            break;
        case 2:
            if (scene) scene->DrawRubric();
            break;
        case 3:
            DrawResultsScreen();
            break;
        default:
            if (scene) scene->GameRefresh(p_.SceneState);
            break;
    }
    if (scene) scene->GameLoop(p_.SceneState);
    // Frames 1 to 18 belong to the loader, which calls ProcessEvents itself in step 18.
    if (p_.FrameCount >= 19) {
        ProcessEvents(p_);
        // The keys' focus ring over everything the scene drew; an open box has the keys instead.
        if (scene && !p_.MsgBoxOpen) p_.CurrentScene->DrawKeyFocus();
        if (p_.MsgBoxOpen) DrawMsgBox(p_);
    }
    DrawTextBox();
    AfterFrame();
}

bool MainWindow::GameStandsStill() const {
    // Only a game has a clock to stop, and only once it is loaded: the loader counts frames.
    if (p_.SceneId >= 1000 || !p_.CurrentScene || p_.FrameCount < 18) return false;
    return p_.MsgBoxOpen || p_.Suspended || window_->Hidden() ||
           window_->ShowState() == WindowShowState::Minimized;
}

// Holds or releases the play clock when the standstill condition changes, and does nothing
// otherwise. GameRefresh must call it before it swaps the back buffers, or the copy would be taken
// from the wrong one.
void MainWindow::UpdateStandStill() {
    const bool still = GameStandsStill();
    if (still == p_.PlayClock.Held()) return;
    // The current back buffer holds the last frame composed, the one the player saw last.
    if (still) {
        // A copy is needed because both back buffers go on being overwritten, with the message box
        // drawn over them, while the game stands still.
        const CGDISurface& last = p_.CurrentBackBuffer();
        stillFrame_.Create(last.Width(), last.Height());
        stillFrame_.FastBlt(last, 0, 0);
    }
    p_.PlayClock.Hold(still, p_.clock->TickMs());
    if (!p_.trace.On()) return;
    std::string details = std::to_string(TickNow(p_));
    if (p_.SceneState == 2 && p_.InputOpen) details += " " + std::to_string(QuestionShownTime(p_));
    p_.TraceLine(still ? "pause" : "resume", details);
}

void MainWindow::DrawLoadingScreen() {
    CGDISurface& back = p_.CurrentBackBuffer();
    // Without an explanation picture the moving sprites would leave trails on the old frame, and
    // the hint, drawn black on the picture, would not be seen on the black.
    const bool noPicture = p_.Surfaces[4].empty();
    if (noPicture) back.Clear();
    back.FastBlt(p_.Surfaces[4], 0, 0);
    const double t = p_.clock->SecondsOfDay();
    // The cosine's absolute value runs from 0 to 1, so pulse stays between 80 and 255.
    const int pulse = RoundHalfEven(std::fabs(std::cos(3 * t)) * 175) + 80;
    back.EffectBltClip(p_.Surfaces[11], 0, 515, pulse, 0, 0, 12, p_.FrameCount * 40, 0);
    const CGDISurface& sprite = p_.Surfaces[9];
    const CGDISurface& mask = p_.Surfaces[10];
    back.EffectBltClipAlpha(sprite, RoundHalfEven(std::fabs(std::sin(t)) * 640), 508, 0, 0, sprite.Height(),
                            sprite.Width(), mask, 32);
    back.EffectBltClipAlpha(sprite, 640 - RoundHalfEven(std::fabs(std::cos(1.2 * t)) * 640), 508, 0, 0,
                            sprite.Height(), sprite.Width(), mask, 32);
    // The text changes once the 18 loading steps are over. Subtracting the measured width makes
    // the line end at x 708, whatever its length.
    const std::string& hint = p_.LangText[p_.FrameCount > 18 ? 67 : 66];
    DrawTextAt(back, hint, 708 - MeasureText(hint, back).right, 494, noPicture ? 0xFFFFFF : 0);
    DrawKeysFooter();
}

// A negative entry means there is no key text for this scene, and nothing is drawn. Otherwise the
// scene's own line comes first and the common line one step below it.
void MainWindow::DrawKeysFooter() {
    const int entry = GameKeysText(p_.SceneId, p_.EditionFlag);
    if (entry < 0 || !p_.CurrentScene) return;
    CGDISurface& back = p_.CurrentBackBuffer();
    const uint32_t colour = p_.Surfaces[4].empty() ? 0xFFFFFF : kKeysFooterColour;
    DrawTextAt(back, p_.LangText[entry], kKeysFooterX, kKeysFooterY, colour);
    DrawTextAt(back, p_.LangText[kKeysCommonText], kKeysFooterX, kKeysFooterY + kKeysFooterStep, colour);
}

void MainWindow::DrawResultsScreen() {
    CGDISurface& back = p_.CurrentBackBuffer();
    back.FastBlt(p_.Surfaces[20], 0, 0);
    const CGDISurface& stamp = p_.Surfaces[21];
    // Centres the scaled stamp and shifts it 40 pixels right. A stamp 200 wide at zoom 350 covers
    // 700 pixels and starts at x 50; at zoom 100 it starts at x 300.
    const double z = p_.StampZoom / 100.0;
    const int x = RoundHalfEven(720 - stamp.Width() * z) / 2 + 40;
    const int y = RoundHalfEven(540 - stamp.Height() * z) / 2;
    back.BltZoom(stamp, x, y, stamp.Height(), stamp.Width(), static_cast<float>(z));
    // The zoom falls by 50 a frame, 350, 300 and so on down to 100, where it is held. The sound is
    // tied to the value 350, so it plays on the frame that draws the stamp at that size and not
    // again while the zoom stays at 100.
    const int before = p_.StampZoom;
    p_.StampZoom -= 50;
    if (before == 350) PlaySound(p_, 18);
    if (p_.StampZoom < 100) p_.StampZoom = 100;
}

void MainWindow::DrawTextBox() {
    TextBox& box = p_.Text1;
    const bool typing = box.Visible && box.Focused;
    // Text input is switched only when the typing state changes. The rectangle is scaled from game
    // pixels to window pixels and moved by the picture's offset, so it follows the box on a scaled
    // picture.
    if (typing != textInput_) {
        textInput_ = typing;
        if (typing) {
            window_->StartTextInput(p_.GamePicLeft + box.Left * p_.DisplayWidth / 720,
                                    p_.GamePicTop + box.Top * p_.DisplayHeight / 540, box.Width * p_.DisplayWidth / 720,
                                    box.Height * p_.DisplayHeight / 540);
        } else {
            window_->StopTextInput();
        }
    }
    if (!box.Visible) return;
    // The box is drawn in game pixels, so it scales with the picture.
    constexpr int kLeft = 268, kTop = 269, kWidth = 248, kHeight = 21, kCell = 16;
    // The surface and its font are made the first time the box is visible and kept for later
    // frames.
    if (textBox_.empty()) {
        textBox_.Create(kWidth, kHeight);
        FontDescription tahoma;
        tahoma.Name = "Tahoma";
        textBox_.SelectedFont = p_.Fonts.Get(tahoma, kCell);
    }
    textBox_.FillColor(214, 206, 181);
    const int width = MeasureText(box.Text, textBox_).right;
    // Centres the text in the box: a text 100 pixels wide starts at x 74, and the 16 pixel line in
    // a height of 21 starts at y 2.
    const int x = (kWidth - width) / 2, y = (kHeight - kCell) / 2;
    DrawTextAt(textBox_, box.Text, x, y, 0);
    // The caret is on for ten frames and off for ten, about half a second each at 20 frames a
    // second.
    if (box.Focused && (p_.FrameCount / 10) % 2 == 0) DrawTextAt(textBox_, "|", x + width, y - 1, 0x404040);
    p_.CurrentBackBuffer().FastBlt(textBox_, kLeft, kTop);
}

// Runs once for each composed frame, held ones included. Screenshots are saved before the frame
// limit is tested, so the last frame of a limited run can still be captured. A negative Frames
// means no limit, and the AskToExit test keeps later frames from saving and leaving a second time.
void MainWindow::AfterFrame() {
    for (const auto& [frame, file] : shots_) {
        if (frame != p_.FrameCount) continue;
        SaveSurfacePng(p_.CurrentBackBuffer(), p_.GameWidth, p_.GameHeight, file);
    }
    if (p_.Options.Frames >= 0 && p_.FrameCount >= p_.Options.Frames && p_.AskToExit) NoAskToExit();
    TraceState();
    if (frameWatcher_) frameWatcher_(p_);
}

void MainWindow::TraceState() {
    if (p_.SceneState == tracedState_) return;
    tracedState_ = p_.SceneState;
    p_.TraceLine("state", std::to_string(p_.SceneState));
}

// ---------------------------------------------------------------- the pump

void MainWindow::PumpMessages() {
    events_.clear();
    window_->PollEvents(events_);
    // A caught signal becomes an ordinary event at the end of the list, so input that was polled
    // before it is still handled.
    if (EndSignalCaught() != 0) {
        WindowEvent end;
        end.type = WindowEvent::Type::Terminate;
        events_.push_back(end);
    }
    for (const WindowEvent& e : events_) {
        // The input is dated back to when it happened, not when it was read: at tick 5000 an event
        // that is 30 ms old counts as 4970.
        if (IsPlayerInput(e.type)) NoteInput(p_, TickNow(p_) - static_cast<int32_t>(e.ageMs));
        switch (e.type) {
            case WindowEvent::Type::MouseMove:
                OnMouseMove(e.x - p_.GamePicLeft, e.y - p_.GamePicTop, e.button);
                break;
            case WindowEvent::Type::MouseDown:
            case WindowEvent::Type::DoubleClick:
                // A press where no move was seen first still acts at its own place.
                OnMouseMove(e.x - p_.GamePicLeft, e.y - p_.GamePicTop, heldButtons_ | e.button);
                if (e.type == WindowEvent::Type::MouseDown) {
                    OnMouseDown(e.button);
                } else {
                    OnDblClick();
                }
                break;
            case WindowEvent::Type::MouseUp:
                // A release carries no move of its own and acts at the last known pointer place.
                OnMouseUp(e.button);
                break;
            case WindowEvent::Type::Key:
                OnKeyPress(e.key, e.modifiers, e.repeat);
                break;
            case WindowEvent::Type::Text:
                OnText(e.text);
                break;
            case WindowEvent::Type::CloseRequest:
                // While the main window is disabled a close request is dropped.
                if (p_.MainWindowEnabled) Unload();
                break;
            case WindowEvent::Type::Terminate:
                // NoAskToExit clears AskToExit, so a signal that is seen again on later pumps does
                // not save everything again.
                if (p_.AskToExit) NoAskToExit();
                break;
            case WindowEvent::Type::Activated:
                p_.Suspended = false;
                break;
            case WindowEvent::Type::Deactivated:
                p_.Suspended = true;
                break;
            case WindowEvent::Type::Resized:
                OnResize();
                break;
            case WindowEvent::Type::Exposed:
                break;
        }
    }
    // The pump runs before the next frame is composed, so an event for frame 5 is delivered while
    // FrameCount is 4 and its effect shows in frame 5. Events whose frame has already passed are
    // delivered too, in script order.
    while (scriptNext_ < script_.size() && script_[scriptNext_].frame <= p_.FrameCount + 1) {
        const ScriptedEvent& s = script_[scriptNext_++];
        // A scripted event happens when it is delivered, on the (virtual) clock.
        if (s.kind != ScriptedEvent::Kind::Move) NoteInput(p_, TickNow(p_));
        switch (s.kind) {
            case ScriptedEvent::Kind::Move:
                OnMouseMove(s.x - p_.GamePicLeft, s.y - p_.GamePicTop, heldButtons_);
                break;
            case ScriptedEvent::Kind::Down:
                OnMouseDown(s.button);
                break;
            case ScriptedEvent::Kind::Up:
                OnMouseUp(s.button);
                break;
            case ScriptedEvent::Kind::Dbl:
                OnDblClick();
                break;
            case ScriptedEvent::Kind::Key:
                OnKeyPress(s.key, s.modifiers);
                break;
            case ScriptedEvent::Kind::Text:
                OnText(s.text);
                break;
        }
    }
    messages_.clear();
    channel_.Poll(messages_);
    for (auto [message, wParam] : messages_) {
        if (message == 888 && wParam == 8888) OnSecondCopy();
    }
    // The web window's events (native dialogs run their own loop while open).
    if (p_.Frm_LianPi) PumpGtkEvents();
    ServeAvatarWindow(p_);
    const uint32_t now = p_.clock->TickMs();
    if (Timer1.Due(now)) OnTimer1();
    if (Timer3.Due(now)) OnTimer3();
    // Updater processes started by RunUpdater are dropped from the list once they have ended.
    children_.erase(std::remove_if(children_.begin(), children_.end(), [](int pid) { return ChildEnded(pid); }),
                    children_.end());
    // Checked again after the input, so a box opened by this pump stops the play clock now and not
    // at the next frame.
    UpdateStandStill();
    TraceState();
}

// True sends the engine straight back to its loop, even if no time was spent; false makes it sleep
// the time on the game's clock.
bool MainWindow::WaitForMessages(int ms) {
    // The timers are served from the pump: wake for the next one that is due.
    const uint32_t now = p_.clock->TickMs();
    for (const PumpTimer* t : {&Timer1, &Timer3}) {
        if (!t->Enabled) continue;
        // Shortens the wait to the nearest timer: with 50 ms to wait and a 1000 ms timer started
        // 980 ms ago, 20 ms are left. A timer already overdue gives 0.
        const int64_t left = static_cast<int64_t>(t->IntervalMs) - static_cast<int64_t>(now - t->LastMs);
        ms = static_cast<int>(std::clamp<int64_t>(left, 0, ms));
    }
    // GTK's windows have their own display connection, served from our pump.
    if (p_.Frm_LianPi) ms = std::min(ms, 1);
    if (ms <= 0) return true;
    // Time to spare goes first to the sound samples loaded but not yet decoded, one at a time.
    if (p_.audio && p_.audio->DecodeNextSample()) return true;
    // And to the game pack's pictures, while the game loads.
    if (p_.SceneState == 0 && p_.FrameCount < 18 && p_.Prepared.PrepareNext()) return true;
    // A real wait would not move the virtual clock; false lets the engine advance it through
    // SleepMs.
    if (p_.Options.VirtualClockOn) return false;
    if (!window_->WaitForEvents(ms)) channel_.Wait(ms);
    return true;
}

void MainWindow::OnTimer1() {
    Timer1.Enabled = false;  // the check runs once per process
    CheckVersionFile(p_, VersionFilePath());
}

// Watches for Space while the window is hidden. The first tick shortens a long interval to 2 ms
// for quick polling, and showing the window puts back 100 for the next time.
void MainWindow::OnTimer3() {
    if (Timer3.IntervalMs > 5) Timer3.IntervalMs = 2;
    if (window_->SpacePressedSinceLastPoll()) {
        Timer3.Enabled = false;
        Timer3.IntervalMs = 100;
        window_->Show();
    }
}

void MainWindow::OnSecondCopy() {
    // Timer3 is stopped because it watches for the key that would show the window, which is being
    // shown here.
    if (window_->Hidden()) {
        Timer3.Enabled = false;
        Timer3.IntervalMs = 100;
        window_->Show();
    }
    window_->Focus();
}

// ---------------------------------------------------------------- input

void MainWindow::OnMouseMove(double x, double y, int buttons) {
    // The pointer position stays as it was while input is closed, so a click accepted later needs
    // a new move or press to aim it.
    if (!p_.GamePicEnabled || !p_.MainWindowEnabled) return;
    heldButtons_ = buttons;
    if (p_.DisplayWidth == 720) {
        p_.MouseX = RoundHalfEven(x);
        p_.MouseY = RoundHalfEven(y);
    } else {
        // Scales back to game pixels: on a picture 1440 wide, x 300 becomes 150.
        p_.MouseX = RoundHalfEven(x * 720 / p_.DisplayWidth);
        p_.MouseY = RoundHalfEven(y * 540 / p_.DisplayHeight);
    }
    if (p_.MsgBoxOpen) {
        MsgBoxMouseMove(p_, buttons, p_.MouseX, p_.MouseY);
    } else {
        if (p_.SceneState == 2 || p_.SceneState == -1) {
            if (buttons & 1) {
                // The slider runs from x 660 to 710 for volumes 0 to 50, so x 685 gives 25. A drag
                // past either end stays at that end.
                auto volume = [&](int mouseX) { return mouseX < 660 ? 0 : mouseX > 710 ? 50 : mouseX - 660; };
                if (p_.SliderDrag[0]) {
                    p_.EffectsVolume = volume(p_.MouseX);
                } else if (p_.SliderDrag[1]) {
                    p_.MusicVolume = volume(p_.MouseX);
                    SetMusicVolume(p_);
                }
            } else {
                // A drag ends here, at the first move without the left button, because OnMouseUp
                // does not clear it.
                p_.SliderDrag = {false, false};
            }
        }
        if (p_.CurrentScene) {
            int16_t button = static_cast<int16_t>(buttons);
            p_.CurrentScene->MouseMove(p_.SceneState, button, p_.MouseX, p_.MouseY);
        }
    }
    UpdateCursor();
}

void MainWindow::UpdateCursor() {
    // Values outside 0 to 2 fall back to cursor 0, which keeps the index valid for the lookup
    // below.
    int wanted = (p_.CursorWanted > 2 || p_.CursorWanted < 0) ? 0 : p_.CursorWanted;
    // The text box keeps its own pointer, as a child window with a class cursor does.
    const TextBox& box = p_.Text1;
    if (box.Visible && box.Cursor >= 0 && box.Cursor < static_cast<int>(p_.Cursors.size()) &&
        p_.MouseX >= box.Left && p_.MouseX < box.Left + box.Width && p_.MouseY >= box.Top &&
        p_.MouseY < box.Top + box.Height) {
        wanted = box.Cursor;
    }
    // The window is asked for a new cursor only when the choice changes, as this runs after each
    // accepted mouse move.
    if (wanted == p_.CursorShown) return;
    p_.CursorShown = wanted;
    const auto& cursor = p_.Cursors[wanted];
    window_->SetCursor(cursor ? &*cursor : nullptr);
}

void MainWindow::OnMouseDown(int button) {
    if (!p_.GamePicEnabled || !p_.MainWindowEnabled) return;
    heldButtons_ |= button;
    if (p_.MsgBoxOpen) {
        MsgBoxMouseDown(p_, button, p_.MouseX, p_.MouseY);
        return;
    }
    // The sound switches and sliders react only in states 2 and -1, the same states in which
    // OnMouseMove follows a drag.
    if (p_.SceneState != 2 && p_.SceneState != -1) return;
    const int mx = p_.MouseX, my = p_.MouseY;
    // The bounds are exclusive, so x 627 to 655 hits a switch. The upper row covers y 12 to 26 and
    // starts or pauses the music at once; the lower covers y 35 to 49.
    if (626 < mx && mx < 656) {
        if (34 < my && my < 50) p_.SoundOn[1] = !p_.SoundOn[1];
        if (11 < my && my < 27) {
            p_.SoundOn[0] = !p_.SoundOn[0];
            if (p_.SoundOn[0]) {
                PlayMusic(p_);
            } else {
                PauseMusic(p_);
            }
        }
    }
    // A press on a bar sets the volume from its place, x 690 giving 30, and also arms the drag
    // that OnMouseMove continues.
    if (660 < mx && mx < 660 + p_.BarFill.Width()) {
        if (14 < my && my < 24) {
            p_.SliderDrag[1] = true;
            p_.MusicVolume = mx - 660;
            SetMusicVolume(p_);
        }
        if (37 < my && my < 47) {
            p_.SliderDrag[0] = true;
            p_.EffectsVolume = mx - 660;
        }
    }
}

void MainWindow::OnMouseUp(int button) {
    if (!p_.GamePicEnabled || !p_.MainWindowEnabled) return;
    heldButtons_ &= ~button;
    if (p_.MsgBoxOpen) {
        MsgBoxMouseUp(p_, p_.MouseX, p_.MouseY);
        return;
    }
    // Scenes get the release only outside states 0, 1 and 3. In state 0 it starts the game, in
    // state 1 it is ignored, and in state 3 it ends this process and starts the next scene.
    switch (p_.SceneState) {
        case 0:
            // Without a scene there is nothing to start: the loading screen stays.
            if (p_.CurrentScene) ScheduleStartSequence(p_);
            break;
        case 1:
            break;
        case 3:
            // The score is added and PlanIndex moved on before LaunchNextScene uses Program. An
            // index outside PlanScores adds no score but still advances.
            if (p_.PlanIndex >= 0 && p_.PlanIndex < static_cast<int>(p_.PlanScores.size())) {
                p_.PlanScores[p_.PlanIndex] += ScorePercent();
            }
            p_.PlanIndex += 1;
            LaunchNextScene();
            NoAskToExit();
            break;
        default:
            if (p_.CurrentScene) {
                int16_t b = static_cast<int16_t>(button);
                p_.CurrentScene->MouseUp(p_.SceneState, b, p_.MouseX, p_.MouseY);
            }
            break;
    }
}

void MainWindow::OnDblClick() {
    if (!p_.GamePicEnabled || !p_.MainWindowEnabled) return;
    // Only scenes numbered above 5000 receive double clicks. The event replaces a press in
    // PumpMessages, so in a game the second press of a quick pair does not reach OnMouseDown.
    if (p_.SceneId > 5000 && p_.CurrentScene) p_.CurrentScene->Dblclick();
}

// Offers the key to one receiver after another, and the first that takes it ends the search:
// fullscreen, an open message box, Enter as a click, Space, Esc, Backspace in the text box, the
// scene, and last Enter in the text box. Moving a test changes who wins; a scene, for example,
// never sees Space, nor Esc in scenes below 1000.
void MainWindow::OnKeyPress(int key, int modifiers, bool repeat) {
    if (!p_.MainWindowEnabled) return;
    const bool arrow = key >= keycode::kLeft && key <= keycode::kDown;
    if (repeat && !arrow) return;  // a held key does its work once
    if (key == keycode::kF11 || (key == keycode::kEnter && (modifiers & keycode::kAlt))) {
        ToggleFullscreen();
        return;
    }
    if (p_.MsgBoxOpen && MsgBoxKey(p_, key)) return;
    // The explanation and the results go on with Enter, as a click does; Space keeps hiding the window.
    if (key == keycode::kEnter && !p_.MsgBoxOpen && (p_.SceneState == 0 || p_.SceneState == 3) &&
        p_.SceneId < 1000) {
        // Going through OnMouseUp keeps its checks, so Enter does nothing until the loader has
        // opened input.
        OnMouseUp(1);
        return;
    }
    if (key == keycode::kSpace) {
        // In state -4 the key is dropped and the window stays visible.
        if (p_.SceneState == -4) return;
        if (window_->ShowState() != WindowShowState::Minimized) window_->Minimize();
        window_->Hide();
        // A hidden window depends on this timer to come back on the next Space.
        Timer3.Enable(p_.clock->TickMs());
        return;
    }
    if (key == keycode::kEsc && p_.SceneId < 1000) {
        Unload();
        return;
    }
    TextBox& box = p_.Text1;
    if (box.Visible && box.Focused && key == keycode::kBackspace) {
        if (!box.Text.empty()) {
            // Removes one whole UTF-8 character: for é, stored as C3 A9, the loop steps back over
            // the continuation byte A9 and erases from C3.
            size_t cut = box.Text.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(box.Text[cut]) & 0xC0) == 0x80)
                --cut;
            box.Text.erase(cut);
        }
        return;
    }
    if (!p_.MsgBoxOpen && p_.CurrentScene && p_.GamePicEnabled) {
        int k = key;
        bool shift = (modifiers & keycode::kShift) != 0;
        if (p_.CurrentScene->KeyDown(p_.SceneState, k, shift)) return;
    }
    if (box.Visible && key == keycode::kEnter && p_.CurrentScene) {
        // Enter in the text box reaches the scene as a click on button 17, if its KeyDown did not
        // take the key.
        int command = 17;
        p_.CurrentScene->myButton_Click(command);
    }
}

void MainWindow::OnText(const std::string& utf8) {
    if (!p_.MainWindowEnabled) return;
    TextBox& box = p_.Text1;
    if (!box.Visible || !box.Focused) return;
    size_t i = 0;
    // Takes one UTF-8 character at a time, so a pasted or composed text can be accepted in part.
    // Control characters and those the code page lacks are skipped, while a full box ends the
    // loop.
    while (i < utf8.size()) {
        size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        std::string ch = utf8.substr(i, n);
        i += n;
        if (static_cast<unsigned char>(ch[0]) < 0x20 || ch == "\x7F") continue;
        if (Utf8Length(box.Text) >= TextBox::kMaxChars) break;
        // The name is stored in the edition's code page: refuse what it cannot hold.
        if (!FromUtf8(ch, p_.Cp())) continue;
        box.Text += ch;
    }
}

// ---------------------------------------------------------------- window state

void MainWindow::OnResize() {
    const WindowShowState state = window_->ShowState();
    // Music follows the window in states other than 0 and 1: minimizing pauses it and any other
    // state plays it.
    if (p_.SceneState != 0 && p_.SceneState != 1) {
        if (state == WindowShowState::Minimized) {
            PauseMusic(p_);
        } else {
            PlayMusic(p_);
        }
    }
    if (state == WindowShowState::Minimized) return;
    int w = 0, h = 0;
    window_->InnerSize(w, h);
    // Fullscreen scales and centres the picture as a maximised window does.
    if (state == WindowShowState::Maximized || window_->Fullscreen()) {
        p_.Surfaces[2 + std::abs(p_.BackIndex)].Clear();
        // The tighter side decides the scale. For a window of 1920 by 1081 the height is tighter:
        // one row goes to the strip, the picture becomes 1440 by 1080, and it starts at x 240.
        // Widths are cut to a multiple of 4.
        if (static_cast<double>(h - kStripHeight) / 540 >= static_cast<double>(w) / 720) {
            p_.DisplayWidth = w / 4 * 4;
            p_.DisplayHeight = p_.DisplayWidth * 540 / 720;
        } else {
            p_.DisplayHeight = h - kStripHeight;
            p_.DisplayWidth = p_.DisplayHeight * 720 / 540 / 4 * 4;
        }
        // A tiny window could give 0 here, and OnMouseMove divides by both values.
        p_.DisplayWidth = std::max(p_.DisplayWidth, 4);
        p_.DisplayHeight = std::max(p_.DisplayHeight, 3);
        // The surface keeps the back buffer's spare margin in proportion: 724 columns for a 720
        // picture become 1448 for one of 1440.
        p_.DisplaySurface.Create(p_.DisplayWidth + p_.DisplayWidth / 180, p_.DisplayHeight + p_.DisplayHeight / 135);
        // The row length in 16-bit pixels, padded to whole 32-bit words: 724 stays 724, and an odd
        // width of 725 would become 726.
        p_.BackRowPixels = ((724 * 16 + 31) >> 5) * 2;
        p_.DisplayRowPixels = ((p_.DisplaySurface.Width() * 16 + 31) >> 5) * 2;
    } else {
        p_.DisplayWidth = 720;
        p_.DisplayHeight = 540;
        if (w != 720 || h != 540 + kStripHeight) {
            window_->SetInnerSize(720, 540 + kStripHeight);
            window_->InnerSize(w, h);
        }
        // A running Timer3 means the player hid the window with Space, so a resize must not bring
        // it back.
        if (window_->Hidden() && Timer3.Enabled == false) window_->Show();
    }
    p_.GamePicLeft = std::max(0, RoundHalfEven((w - p_.DisplayWidth) / 2.0));
    p_.GamePicTop = std::max(0, (h - p_.DisplayHeight - kStripHeight) / 2);
    textInput_ = false;  // re-placed with the picture on the next frame
    window_->StopTextInput();
    const std::string display = std::to_string(p_.DisplayWidth) + " " + std::to_string(p_.DisplayHeight) +
                                (window_->Fullscreen() ? " fullscreen" : " window");
    if (display != tracedDisplay_) p_.TraceLine("display", display);
    tracedDisplay_ = display;
}

void MainWindow::ToggleFullscreen() {
    p_.Fullscreen = !window_->Fullscreen();
    window_->SetFullscreen(p_.Fullscreen);
    // Kept at once: the next process of a series may start before this one has saved its settings.
    SaveFullscreenSetting(p_);
    OnResize();
}

void MainWindow::Unload() {
    // While AskToExit is set this only opens a question, and the loop goes on. Once it is cleared,
    // the loop is stopped directly.
    if (p_.AskToExit) {
        if (p_.SceneId > 999) {
            ShowMsgBox(p_, p_.LangText[15], 16, "", "exit", "");
        } else {
            // A game played alone has no series to end.
            const int text = p_.PlanLast == 0 ? kTextStopPractice : 21;
            ShowMsgBox(p_, p_.LangText[text], 16, "", "esc", "");
        }
        return;
    }
    engine_.SetExitGame(true);
}

void MainWindow::GameExit() {
    engine_.Destroy();
    // The shared pointer is cleared before the device is destroyed, so nothing reached through
    // Program can use a freed device.
    p_.audio = nullptr;
    audio_.reset();
    p_.Frm_LianPi.reset();
    // The real close. Scripted runs on the virtual clock stay off the network and repeatable.
    if (!p_.AskToExit && !p_.Options.VirtualClockOn && window_) {
        // The window must still exist here because the callback hides it; it is released below.
        DownloadVersionAtClose(p_, VersionFilePath(), [this] { window_->Hide(); });
    }
    p_.window = nullptr;
    window_.reset();
}

// ---------------------------------------------------------------- shell calls

void MainWindow::NoAskToExit() {
    // Cleared before saving and stopping, since GameExit reads it as the sign of a real close.
    // Repeated calls save again but trace the exit once.
    p_.AskToExit = false;
    SavePlayerRecords(p_);
    SaveSettings(p_);
    engine_.SetExitGame(true);
    if (!exitTraced_) p_.TraceLine("exit");
    exitTraced_ = true;
}

void MainWindow::LaunchNextScene() {
    switch (window_->ShowState()) {
        case WindowShowState::Minimized:
            p_.MainWindowState = WindowState::Minimized;
            break;
        case WindowShowState::Maximized:
            p_.MainWindowState = WindowState::Maximized;
            break;
        case WindowShowState::Normal:
            p_.MainWindowState = WindowState::Normal;
            break;
    }
    // Closes mouse input, so a second click on the results cannot add the score or launch a scene
    // again.
    p_.GamePicEnabled = false;
    tessaly::LaunchNextScene(p_);
}

void MainWindow::ShowResults() { tessaly::ShowResults(p_); }

int MainWindow::ScorePercent() { return tessaly::ScorePercent(p_); }

bool MainWindow::RunUpdater() {
    int pid = StartProgram(p_.ProgramFolder + "Update.EXE", {});
    // A pid of 0 or less means the program did not start, and nothing is recorded.
    if (pid <= 0) return false;
    children_.push_back(pid);
    return true;
}

void MainWindow::DeleteProfile(int slot) { tessaly::DeleteProfile(p_, slot); }

}  // namespace tessaly
