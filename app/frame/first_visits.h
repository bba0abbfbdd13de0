// The first list loads of the image-set and third-list tabs, run by their tab buttons once
// the visit has been taken (sets_tab_loaded / edit_tab_loaded moved from allowed to taken).
#pragma once

// Image sets: site page 1, its page count from the second-to-last "article/list/?page=" link
// (124 when there are fewer than two links or the value is not a sane count), its picture
// URLs; with quick find its first eight through the ring, which a worker goes on filling,
// otherwise the grid from item 1. A site page 1 that could not be read (no answer, or an error
// status) leaves page 1 shown as missing under the default count; the next move asks for the
// site page again and reads the count from it.
void LoadSetsTabFirstPage();

// Third list: site page 1 into the grid, 66 pages of eight. A site page 1 that could not be
// read leaves page 1 shown as missing; the next move asks for it again.
void LoadEditTabFirstPage();
