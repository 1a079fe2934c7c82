#pragma once
// The functions of browser.js, as the C++ services call them. Every call
// returns at once; asynchronous results are polled. Texts returned as
// `char*` are allocated with malloc and freed by the caller (TakeText).

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" {
void markerplay_fetch_start(int id, const char* method, const char* url, const char* headersJson,
                            const std::uint8_t* body, int bodyLength, int timeoutMs);
int markerplay_fetch_poll(int id);
int markerplay_fetch_status(int id);
int markerplay_fetch_failed(int id);
void markerplay_fetch_take(int id, std::uint8_t* destination);

char* markerplay_url_origin(const char* url);

int markerplay_store_size(const char* store, const char* key);
void markerplay_store_read(const char* store, const char* key, std::uint8_t* destination);
int markerplay_store_put(const char* store, const char* key, const std::uint8_t* bytes, int length);
int markerplay_store_delete(const char* store, const char* key);
char* markerplay_store_take_failure();

int markerplay_open_url(const char* url);
char* markerplay_origin();
int markerplay_virtual_clock();
void markerplay_page_state(const char* name, const char* value);
int markerplay_take_back_presses();
char* markerplay_minus_sign();
int markerplay_date_parse(const char* text, int* out);

int markerplay_permission_granted(int which);
void markerplay_permission_request(int which);
void markerplay_position_watch(int on);
int markerplay_position_take(double* out);
void markerplay_camera_open();
void markerplay_camera_close();
int markerplay_camera_size();
void markerplay_camera_read(std::uint8_t* destination, int length);
int markerplay_detect_offer(const std::uint8_t* pixels, int width, int height);
int markerplay_detect_answer_size();
void markerplay_detect_answer_read(double* destination);
void markerplay_detect_reset();
}

namespace engine::browser {

// Copies a text browser.js allocated and frees it.
inline std::string TakeText(char* text) {
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

}  // namespace engine::browser
