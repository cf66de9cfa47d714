/*
 * Holds the camera state and ends a requested pan by clearing its flag.
 */
#include "game/map/camera.h"

CameraState gCamera = {0, 0, 1, 0, 0};

void fnUpdateMapView() {}
void fnWaitCameraPan() { gCamera.bPanActive = 0; }
