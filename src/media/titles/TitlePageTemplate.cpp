// The title page template. Everything but the logo bug and the title band is transparent;
// the band enters, stays and leaves once for every display().
#include "media/titles/TitlePage.h"

namespace videotitles {
namespace {

// The setters only store text; nothing shows until display() runs. It empties #show, builds the
// lines anew and swaps the band for a deep copy of itself. A newly inserted element starts its CSS
// animation from the beginning, so the swap must come last, with the content in place. Outside the
// animation the band has opacity 0. The keyframes give each end a tenth of the time: with 10 for
// #Duration# the band enters for 1 s, stays for 8 s and leaves for 1 s. Texts go in through
// textContent, so markup in a title stays plain characters.
constexpr char kTemplate[] = R"HTML(<!DOCTYPE html>
<html lang="en">
<head>
	<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
	<title>Now Playing</title>
	<style>
	html, body { background: transparent; margin: 0; overflow: hidden; }
	#filler { width: 100%; height: 100%; }
	#bug {
		position: absolute; bottom: 0; width: #LogoBugSize#%; z-index: 9999;
		margin-right: #LogoBugOffsetX#%; margin-left: #LogoBugOffsetX2#%;
		margin-bottom: #LogoBugOffsetY#%;
		float: right; #LogoBugAlign#;
		animation: rotateBugXY #SpinSpeed1#s infinite normal linear;
		perspective: 2000px;
	}
	#bug img {
		width: 100%;
		animation: rotateBugZ #SpinSpeed2#s infinite normal linear;
		perspective: 2000px;
	}
	#showback {
		background-image: url(#BackgroundURL#); background-repeat: no-repeat;
		background-size: cover; opacity: 0; width: 100%; position: absolute; bottom: 0;
		animation: #TextAnimation# #Duration#s alternate ease-in-out 1;
	}
	#show {
		text-shadow: 0px 2px 2px black; font-family: #TextFont#; font-size: #TextSize#px;
		color: ##TextColor#; display: inline-table; width: #textOffsetX2#%; bottom: 0;
		text-align: #TextAlign#; position: relative; margin-bottom: #TextOffsetY#%;
		margin-left: #TextOffsetX#%;
	}
	#show .title { color: ##TextColor#; font-size: larger; }
	#show .artist { color: ##TextColor2#; }
	#show .album { color: ##TextColor2#; font-size: smaller; }
	#show img {
		box-shadow: 0px 2px 6px black; margin-right: 20px; width: 150px; height: 150px;
		float: left;
	}
	@keyframes fadein {
		0%, 100% { opacity: 0; } 10%, 90% { opacity: 1; }
	}
	@keyframes slideup {
		0%, 100% { opacity: 0; transform: translateY(300px); }
		10%, 90% { opacity: 1; transform: translateY(0); }
	}
	@keyframes slideleft {
		0%, 100% { opacity: 0; transform: translateX(500px); }
		10%, 90% { opacity: 1; transform: translateX(0); }
	}
	@keyframes slideright {
		0%, 100% { opacity: 0; transform: translateX(-500px); }
		10%, 90% { opacity: 1; transform: translateX(0); }
	}
	@keyframes spinin {
		0%, 100% { opacity: 0; transform: scale(2.0) rotate(40deg); }
		10%, 90% { opacity: 1; transform: scale(1.0) rotate(0deg); }
	}
	@keyframes rotateBugXY {
		from { transform: rotateX(0deg) rotateY(0deg); }
		to { transform: rotateX(#SpinX#) rotateY(#SpinY#); }
	}
	@keyframes #SpinZ#rotateBugZ {
		from { transform: rotateZ(0deg) translateZ(200px); }
		to { transform: rotateZ(360deg) translateZ(200px); }
	}
	</style>
	<script>
	var title = '', artist = '', album = '', year = '', artwork = '', artworkImg = '';
	function setTitle(t) { title = t; }
	function setArtist(t) { artist = t; }
	function setAlbum(t) { album = t; }
	function setYear(t) { year = t; }
	function setArtwork(t) { artwork = t; }
	function setArtworkImg(t) { artworkImg = t; }
	function line(block, kind, text) {
		var div = document.createElement('div');
		div.className = kind;
		div.textContent = text;
		block.appendChild(div);
	}
	function display() {
		var show = document.getElementById('show');
		while (show.firstChild) show.removeChild(show.firstChild);
		if ('#ShowCover#' == 'true' && artwork == 'true') {
			if (artworkImg == '') artworkImg = 'NowPlaying.jpg?' + Math.floor(Math.random() * 9999);
			var img = document.createElement('img');
			img.src = artworkImg;
			show.appendChild(img);
		}
		if (title != 'n/a') {
			line(show, 'title', title);
			if (artist != '') line(show, 'artist', artist);
			var text = '';
			if (album != '' && '#ShowAlbum#' == 'true') text = album + ' ';
			if (year != '' && '#ShowYear#' == 'true') text += '(' + year + ')';
			line(show, 'album', text);
		}
		var band = document.getElementById('showback');
		band.parentNode.replaceChild(band.cloneNode(true), band);
	}
	</script>
</head>
<body>
	<div id="filler"></div>
	<div id="bug"><img src="#LogoBugURL#" alt=""></div>
	<div id="showback"><div id="show"></div></div>
</body>
</html>
)HTML";

}  // namespace

// Hands out the one shared text, still with its placeholders, by const reference. The reference
// stays valid until static objects are destroyed at exit. Filling has to produce a separate
// string, because a placeholder that has been replaced cannot be found again for the next set of
// options.
const QString& titlePageTemplate() {
    // Built on the first call; C++ initialises a local static once even when several threads
    // arrive together. The raw string holds line feeds, each turned into a carriage return here.
    // HTML and JavaScript both take that as the end of a line, so a // comment in the script would
    // still end with its line.
    static const QString page =
        QString::fromUtf8(kTemplate).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return page;
}

}  // namespace videotitles
