#pragma once
// Chapter two is steered by tilting the phone, or by two on-screen buttons for a player without tilt
// (no motion sensor, a page the browser gives no tilt, a refused permission, a player lying down).
// A flying level holds the object "girar" (shown: false) with the buttons "girar_izq" and "girar_der"
// and the hint "girar_aviso"; the backend shows them by this rule and reads them as held keys.
#include <string>

namespace host {

class Host;

enum class Steering { Tilt, Buttons };
const char* steeringName(Steering s);
bool steeringFromName(const std::string& name, Steering& out);

class SteeringButtons {
 public:
  /// Seconds of a level with touch controls on screen and no tilt reading before the buttons come.
  static constexpr float kNoTiltWait = 3;

  /// Once a frame before the host's frame: shows the buttons while the level's touch controls are
  /// shown and the player chose them or no tilt reading has arrived in the run (then with the hint).
  void update(Host& host, Steering mode, bool tiltArrived);
  /// Whether each button is held now.
  bool left() const { return left_; }
  bool right() const { return right_; }

 private:
  long scene_ = -1;
  float waited_ = 0;
  bool left_ = false, right_ = false;
};

}  // namespace host
