#pragma once
// The named scene calls. The main window, the event queue and the framework call them on the
// current scene; every default does nothing. Arguments are references to the caller's values.
#include <cstdint>

namespace tessaly {

class CGDISurface;

class Scene {
public:
    virtual ~Scene() = default;

    virtual void GameInit() {}
    virtual void RubricInit() {}
    virtual void DrawRubric() {}
    virtual void GameRefresh(int& sceneState) { (void)sceneState; }
    virtual void GameLoop(int& sceneState) { (void)sceneState; }
    virtual void EventCase(int& slot) { (void)slot; }
    virtual void MouseUp(int& sceneState, int16_t& button, int& x, int& y) {
        (void)sceneState, (void)button, (void)x, (void)y;
    }
    virtual void MouseMove(int& sceneState, int16_t& button, int& x, int& y) {
        (void)sceneState, (void)button, (void)x, (void)y;
    }
    virtual void Dblclick() {}
    virtual void myButton_Click(int& command) { (void)command; }

    // Keyboard play: a key the main window does not keep for itself (keycode numbers); true when
    // the scene used it. Then the focus ring, drawn over the frame after its events.
    virtual bool KeyDown(int& sceneState, int& key, bool& shift) {
        (void)sceneState, (void)key, (void)shift;
        return false;
    }
    virtual void DrawKeyFocus() {}

    // Calls only the title answers (profile buttons and cards).
    virtual void DrawSaveBut() {}
    virtual void CaseMiniBut() {}
    virtual void AllButHide() {}
    virtual void DrawSin(int page) { (void)page; }
    virtual void DrawHeadInfo(int slot, CGDISurface& target, bool details) { (void)slot, (void)target, (void)details; }
};

}  // namespace tessaly
