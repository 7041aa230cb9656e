/*
 * Binds scene-file names to AdsButton and reproduce_Video members; the latter's two references are
 * required, while placementId has a default to fall back on.
 */
#include "ads/register.h"

#include "ads/ads_button.h"
#include "ads/reproduce_video.h"

void registerAdsClasses(host::Registry& registry) {
  registry.add<AdsButton>("AdsButton")
      .field("placementId", &AdsButton::placementId)
      .sceneOp("CargaNivel", &AdsButton::CargaNivel);
  registry.add<reproduce_Video>("reproduce_Video")
      .field("rawImage", &reproduce_Video::rawImage).required()
      .field("videoPlayer", &reproduce_Video::videoPlayer).required();
}
