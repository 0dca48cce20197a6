/*
 * Ties each libcurl handle type to its own cleanup function, so that a unique_ptr leaving scope
 * releases it.
 */
#pragma once

#include <curl/curl.h>

#include <memory>

namespace panlark
{

// libcurl's objects as owners that free themselves.
template <auto Free>
struct CurlFree
{
    // T is deduced from the handle, so one deleter serves all the aliases.
    template <typename T>
    void operator()(T* handle) const
    {
        Free(handle);
    }
};
using EasyHandle = std::unique_ptr<CURL, CurlFree<curl_easy_cleanup>>;
using MultiHandle = std::unique_ptr<CURLM, CurlFree<curl_multi_cleanup>>;
using HeaderList = std::unique_ptr<curl_slist, CurlFree<curl_slist_free_all>>;
using UrlHandle = std::unique_ptr<CURLU, CurlFree<curl_url_cleanup>>;
using CurlText = std::unique_ptr<char, CurlFree<curl_free>>;
using MimeHandle = std::unique_ptr<curl_mime, CurlFree<curl_mime_free>>;

} // namespace panlark
