// Picture boxes' pictures decoded ahead, on decoding workers, while the thread that will
// write them is still downloading or showing the page before. The box's write of the same
// bytes takes the decoded image instead of decoding on the window thread; the box's picture
// property stays the bytes it was given.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "base/gbk_text.h"
#include "runtime/pictures.h"
#include "runtime/window_description.h"

// Any thread, after the run time started. Starts decoding bytes that are about to be written
// into the picture box `control` of `window`, at the size the box shows them. Only the last
// few such pictures are kept (a couple of pages): an older one nobody wrote is dropped. The
// workers run at the lowest nice level, behind the machine's ordinary threads, and end a
// moment after their last picture, so that none holds up the end of the process. A control
// that is not a PictureEx, and a GIF (the box plays it as a movie), start nothing.
void DecodePictureAhead(WindowId window, ControlId control, ByteArray bytes);

namespace runtime_detail {

// The picture box's write (window thread): the result for exactly these bytes decoded at fit,
// waiting a few milliseconds for it while a worker decodes it. Nothing when none was started,
// when it still waits for a worker, or when the worker has not finished within that wait (the
// caller then decodes it faster itself). The result leaves the cache.
std::optional<FittedPicture> TakeDecodedAhead(const ByteArray& bytes, QSize fit);

// Before the process's own objects go: drops the pictures still waiting and joins the
// workers, so none is left decoding while the image readers it uses are destroyed. Pictures
// decoded ahead afterwards start them again.
void StopDecodingAhead();

// For the end of the process (window thread): drops the pictures still waiting, starts no
// more, and joins the workers once the decodes under way have finished, waiting a second at
// most. The thread that ends the process is then its last, and releases its memory at its own
// pace rather than a low-priority worker's.
void EndDecodingAhead();

// How many workers are alive: started, and not yet ended for want of pictures or stopped.
int DecodingWorkersAlive();

}  // namespace runtime_detail
