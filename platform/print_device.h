// Abstract print device: the one thing printed text goes to, whether a real
// printer, a file or nothing.
//
// A printed page is a grid of fixed-pitch character cells. The spooler owns the
// grid; a device only draws finished lines of it. All logical units are twips
// (1/1440 inch): a cell is PrintGrid::nCharWidth wide, a line nLineHeight high,
// and line i of a page has its top i * nLineHeight below the top of the
// printable area (y grows downward here; a device on a y-up coordinate system
// negates it). A device that lays out by line number alone may ignore the
// twips figures.
//
// Fonts are descriptions, not handles: SelectFont asks the device for a
// fixed-pitch face of the given cell size and returns the description that was
// in effect before, which is how it is put back. A device that has only one
// fixed-pitch font may keep it and just return the previous description.
//
// Every call returns false when the device failed (paper out, disk full, ...);
// callers go on printing and report the failure at the end of the job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct PrintFont {
  std::string strFace;  // empty: the device's own default font
  int32_t nHeight = 0;  // twips
  int32_t nWidth = 0;   // twips
  int32_t nWeight = 0;  // 400 normal, 700 bold
  bool bFixedPitch = false;

  bool operator==(const PrintFont&) const = default;
};

struct PrintGrid {
  int32_t nColumns = 0;     // characters per line
  int32_t nLines = 0;       // lines per page
  int32_t nCharWidth = 0;   // twips per character cell
  int32_t nLineHeight = 0;  // twips per line
};

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;

  virtual bool BeginJob(const char* pszDocName) = 0;
  virtual bool BeginPage() = 0;
  // One line of the page, already without trailing blanks; iLine is 0-based.
  virtual bool PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) = 0;
  virtual bool EndPage() = 0;
  virtual bool EndJob() = 0;
  virtual PrintFont SelectFont(const PrintFont& font) = 0;
};
