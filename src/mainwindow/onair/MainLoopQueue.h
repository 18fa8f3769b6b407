#pragma once
// The play queue that the main loop and the cueing of a window work on.
class PlaylistQueue;
class form1;

namespace onair {

PlaylistQueue& windowQueue(form1& window);

}  // namespace onair
