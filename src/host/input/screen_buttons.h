#pragma once
// The buttons that Escape, a pad's B and start, and a phone's back key press on any screen, found by
// their ids and labels so that every screen gets them without a list of its own.
#include <vector>

namespace host {

class Host;
class SceneObject;

/// The button that Escape and a pad's start button press: the first shown button accepting clicks
/// whose object id contains "paus" in any case (the levels' pause toggles are named so).
SceneObject* pauseButton(const std::vector<SceneObject*>& shown);

/// A screen's back or close button: the first shown button accepting clicks whose object id or label
/// reads "volver", "atras" or "cerrar" in any case (the menus' back arrows and close buttons); on a
/// screen without one, its "Menú" button (the test screen, a chapter's score).
SceneObject* backButton(const std::vector<SceneObject*>& shown);

/// Whether `o` is such a pause button, or such a back or "Menú" button.
bool isPauseButton(const SceneObject& o);
bool isBackButton(const SceneObject& o);

/// What Escape, a pad's B and a phone's back key press: the pause button in a level, else the
/// screen's back button; null when the screen has neither.
SceneObject* escapeButton(const std::vector<SceneObject*>& shown);

/// The button that pauses a game the player has left (focus lost, minimised, sent to the
/// background): the pause button while the game runs, null when it is paused already (time scale 0)
/// so that leaving twice never resumes it.
SceneObject* awayPauseButton(Host& host, const std::vector<SceneObject*>& shown);

/// Presses, lets go of and clicks `button` (nothing for null), as a finger's tap does; `record`
/// false when the key that pressed it is recorded itself.
void tapButton(Host& host, SceneObject* button, bool record = true);

}  // namespace host
