#pragma once
// The continue screen's rewarded-video button: a video watched to the end puts the player back into
// the level where the run stopped, with no spare life.
#include <string>

#include "host/behaviour.h"
#include "host/build_settings.h"
#include "host/ref.h"
#include "host/services.h"

class AdsButton : public host::Behaviour {
 public:
  std::string placementId = "rewardedVideo";

  void CargaNivel(std::string Nombre);

  void onStart() override;
  void onFrame() override;

 private:
  void ShowAd();
  void HandleShowResult(host::ShowResult result);

  std::string gameId = host::build::kAdGameId;
  host::ObjectRef m_Button;  ///< this object, when it carries a button
  bool mostrando_ = false;   ///< a show is waiting for its result
};
