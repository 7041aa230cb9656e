/*
 * Offers a rewarded video and acts on its outcome. The tap handler added in onStart calls ShowAd,
 * and the service's callback passes the result to HandleShowResult. Both callbacks hold an
 * ObjectRef and test it before touching this, since either may arrive after the object is gone.
 */
#include "ads/ads_button.h"

#include "host/build_settings.h"
#include "host/host.h"
#include "state/heredable.h"

void AdsButton::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }

void AdsButton::onStart() {
  if (object().ui() && object().ui()->hasButton) {
    m_Button = host::ObjectRef(object());
    host::ObjectRef self(object());
    object().ui()->button.onClick.add([this, self] {
      if (self.alive()) host().call(*this, [this] { ShowAd(); });
    });
  }
  if (host().ads().isSupported()) host().ads().initialize(gameId, host::build::kAdTestMode);
}

// m_Button is set only for an object with a UI button, so its ui() needs no test here.
void AdsButton::onFrame() {
  if (host::SceneObject* boton = m_Button.get()) boton->ui()->button.interactable = host().ads().isReady(placementId);
}

void AdsButton::ShowAd() {
  // One reward per video: a second tap before the first result arrives asks for nothing.
  if (mostrando_) return;
  // Set before show, so a result delivered inside that call still clears it.
  mostrando_ = true;
  host::ObjectRef self(object());
  host().ads().show(placementId, [this, self](host::ShowResult r) {
    // A result for a screen that has been left (the countdown ran out meanwhile) rewards nothing.
    if (self.alive()) host().call(*this, [this, r] { HandleShowResult(r); });
  });
}

void AdsButton::HandleShowResult(host::ShowResult result) {
  // Cleared for each outcome, so the button can ask again after a skipped or failed video.
  mostrando_ = false;
  switch (result) {
    case host::ShowResult::Finished: {
      host().log().info("Video completed - Offer a reward to the player");
      auto& h = *Heredable::heredable;
      h.vidas = 0;
      host().time().setTimeScale(1);
      h.video += 1;
      // Saved before the load, so the counted video and zero vidas are handed to the save first.
      h.Guardar();
      host().scenes().load(h.Gnivel);
      break;
    }
    case host::ShowResult::Skipped:
      host().log().warning("Video was skipped - Do NOT reward the player");
      host().time().setTimeScale(1);
      break;
    case host::ShowResult::Failed:
      host().log().error("Video failed to show");
      host().time().setTimeScale(1);
      break;
  }
}
