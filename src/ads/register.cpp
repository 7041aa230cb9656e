/*
 * Makes AdsButton and reproduce_Video usable from scene files: each is registered under its own
 * name with a description, its fields are bound by name to members, and AdsButton also offers
 * CargaNivel as an operation. Both object references of reproduce_Video are marked required;
 * placementId is not.
 */
#include "ads/register.h"

#include "ads/ads_button.h"
#include "ads/reproduce_video.h"

void registerAdsClasses(host::Registry& registry) {
  registry.add<AdsButton>("AdsButton")
      .about("the continue screen's rewarded-video button: a video watched to the end puts the player back into the level").carries(host::Part::Ui, "its own UI button is what the player clicks")
      .field("placementId", &AdsButton::placementId).about("the ad placement asked for; the button is clickable while it is ready")
      .sceneOp("CargaNivel", &AdsButton::CargaNivel).about("Loads the scene named");
  registry.add<reproduce_Video>("reproduce_Video")
      .about("plays a video clip on a UI raw image once, when the screen starts")
      .field("rawImage", &reproduce_Video::rawImage).required().about("shows the video's frames")
      .field("videoPlayer", &reproduce_Video::videoPlayer).required().about("holds the clip");
}
