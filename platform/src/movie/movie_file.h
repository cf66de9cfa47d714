// What the movie's other parts need of an open movie.
#pragma once

#include <string>

#include "movie/avi_headers.h"
#include "platform/movie.h"

namespace plat::movie {

const std::string& MoviePath(const Movie* movie);

}  // namespace plat::movie
