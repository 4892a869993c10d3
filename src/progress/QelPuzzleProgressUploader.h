// What the puzzle screen asks of the cloud save after every solved stage.
#pragma once

// The cloud-save manager implements this; the puzzle screen finds it among the scene's children.
class QelPuzzleProgressUploader {
public:
    virtual ~QelPuzzleProgressUploader() = default;
    // Uploads the stored progress when a Facebook identity is linked; does nothing otherwise.
    virtual void writeCurrentProgressToServer() = 0;
};
