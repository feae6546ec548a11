/*
 * Binds the component names used by templates to the behaviour types that implement them, in one
 * pass over the registry it is given.
 */
#include "stage3d/stage/StageComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/VideoPlayer.h"
#include "stage3d/stage/CameraAnim.h"
#include "stage3d/stage/CameraDance.h"
#include "stage3d/stage/DrawLotsController.h"
#include "stage3d/stage/GiftCameraAnim.h"
#include "stage3d/stage/Room3D.h"
#include "stage3d/stage/RoomObject3D.h"
#include "stage3d/stage/SceneLightMapData.h"
#include "stage3d/stage/SeatCell.h"
#include "stage3d/stage/SvgaImageFrame.h"

namespace Ulvane {

void StageComponents::Register(Platform::ComponentRegistry& registry) {
    // The string, not the C++ type, is the key: a class can be renamed freely here, but changing a
    // string means changing the templates that use it as well.
    registry.Register<Platform::VideoPlayer>("VideoPlayer");
    registry.Register<RoomObject3D>("RoomObject3D");
    registry.Register<DrawLotsController>("DrawLotsController");
    registry.Register<SeatCell>("SeatCell");
    registry.Register<CameraAnim>("CameraAnim");
    registry.Register<CameraDance>("CameraDance");
    registry.Register<Room3D>("Room3D");
    registry.Register<GiftCameraAnim>("GiftCameraAnim");
    registry.Register<SceneLightMapData>("SceneLightMapData");
    registry.Register<SvgaImageFrame>("SvgaImageFrame");
}

}  // namespace Ulvane
