// parlomat: for now it starts the speech server and greets the user through it.

#include "speech_client.h"

int main() {
    speech::Speech speech;
    speech::startSpeechServer(speech);
    speech::sayToEnd(speech, 0, "Parlomat is ready. The speech server speaks through espeak N G.");
    speech::stopSpeechServer(speech);
    return 1;
}
