#include "ads/reproduce_video.h"

#include "host/host.h"

void reproduce_Video::onStart() {
  // Routines are not hooks: a missing reference inside one would not be caught, so check here.
  host::SceneObject* imagen = rawImage.get();
  host::SceneObject* reproductor = videoPlayer.get();
  if (!imagen || !imagen->ui() || !reproductor || !reproductor->video()) {
    host().log().error("reproduce_Video on '" + object().name() +
                       "': rawImage must be a UI raw image and videoPlayer a video player");
    return;
  }
  host().routines().start(host::ObjectRef(object()), Playvideo());
}

host::Routine reproduce_Video::Playvideo() {
  videoPlayer.get()->video()->prepare();
  // A slow clip gets one second, then plays whether or not it is ready.
  if (!videoPlayer.get()->video()->isPrepared()) co_await host::WaitSeconds{1};
  host::SceneObject* imagen = rawImage.get();
  host::SceneObject* reproductor = videoPlayer.get();
  if (!imagen || !reproductor) co_return;  // removed from the screen during the wait
  imagen->ui()->rawImage.texture = reproductor->video()->texture();
  reproductor->video()->play();
}
