#ifndef QUILLMARK_APP_CAMERASETTINGS_H
#define QUILLMARK_APP_CAMERASETTINGS_H

// Asks on the console whether to use a camera settings file and its path;
// from the file sets the window size, fovy and cameraPose, and raises
// cameraFileLoaded. cameraFileLoaded is cleared first, so declining, or a
// file that is unreadable or unusable (its pose giving no usable view
// included, app/CameraView.h), leaves it false and the window size, fovy
// and cameraPose as they were.
void loadCameraSettings();

#endif
