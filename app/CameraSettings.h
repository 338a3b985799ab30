#ifndef QUILLMARK_APP_CAMERASETTINGS_H
#define QUILLMARK_APP_CAMERASETTINGS_H

// Asks on the console whether to use a camera settings file and its path;
// from the file sets the window size, fovy and cameraPose, and
// cameraFileLoaded. Any unreadable or unusable file leaves them as they were.
void loadCameraSettings();

#endif
